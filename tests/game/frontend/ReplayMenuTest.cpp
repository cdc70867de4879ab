// The replay menu and the overwrite box without a window: what a page lists,
// moving through slots and pages, choosing a replay to watch, saving the
// game into a free or an occupied slot, a save that fails, and the title's
// Replay item on the way to a playback and back.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/frontend/ReplayMenu.h"
#include "game/frontend/StartGame.h"
#include "game/objects/ObjectRef.h"
#include "game/player/Player.h"
#include "game/screen/FadeMask.h"
#include "game/screen/System2dDrawObject.h"
#include "platform/os/AtomicFile.h"
#include "tests/game/frontend/FrontEndWorld.h"
#include "tests/game/save/ReplayFolder.h"
#include "tests/game/save/ReplayReadPrinter.h"

namespace core_test::replay_menu_test {
namespace {

using M = CReplayCtrl;
using Glyph = CReplay2DGraphics;
using testing_support::ReadBytes;

// Stands for the title or the after-game flow: waits, and takes the menu's
// answer in its work ints.
class COpener : public CEnemyRenderBB {
 public:
  // The empty Move leaves the work ints alone, so in these tests a change of the state or the
  // result is the menu's doing.
  COpener() : CEnemyRenderBB(0) {}
  void Move() override {}
  int32_t State() const { return workInt[kMenuState]; }
  int32_t Result() const { return workInt[kMenuResult]; }
};

// Makes a header whose date and keys are the same for all callers. The name is set to the right in
// 16 columns, so "OLD" gets 13 blanks in front, and an empty name gives 16 blanks rather than an
// empty text.
ReplayHeader Header(int32_t score, const char* name, int32_t area, int32_t difficulty, int32_t type,
                    int32_t returnShot) {
  ReplayHeader h;
  h.score = score;
  std::strcpy(h.date, "2026/03/04");
  std::snprintf(h.name, sizeof h.name, "%16s", name);
  h.areaReached = area;
  h.difficulty = difficulty;
  h.type = type;
  h.returnShot = returnShot;
  const int32_t keys[kReplayKeyCount] = {1, 0, 1, 2, 0, 7};
  std::memcpy(h.keys, keys, sizeof keys);
  return h;
}

// Encodes the header with as many input words as asked for, all kPadUp. The length matters to the
// overwrite tests: 50 words make a longer file than the one word they save over it, so the old
// replay and its replacement cannot be mistaken for one another.
std::vector<uint8_t> File(const ReplayHeader& h, int words = 3) {
  const std::vector<int32_t> w(static_cast<size_t>(words), kPadUp);
  return EncodeReplayFile(h, w.data(), w.size());
}

// Difficulty 7, type -1, keys 99, texts without terminators.
std::vector<uint8_t> HostileFile() {
  // Starts from a well-formed file and spoils single fields in the encoded bytes, because Header
  // and the encoder work with terminated texts. The offsets below follow the file's layout and
  // must change with it.
  std::vector<uint8_t> b = File(Header(1, "X", 1, 1, 0, 0));
  std::memset(&b[4], 'D', 16);
  std::memset(&b[20], 'N', 20);
  // Writes a 32-bit value with the low byte first: 7 becomes 07 00 00 00. The cast to unsigned
  // comes before the shift so that -1 gives four FF bytes without shifting a negative number.
  const auto put = [&](size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i)
      b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
  };
  put(44, 7);
  put(48, -1);
  for (size_t key = 0; key < 6; ++key) put(56 + 4 * key, 99);
  return b;
}

// The fixture for the menu's tests: a folder of replay files, an opener that waits for the answer,
// and readers for the glyphs on the screen. Open starts the menu and waits for it. The tests then
// press keys and look at the menu's state, at the opener's work ints and at the files.
class ReplayMenu : public FrontEndWorld {
 protected:
  void SetUp() override {
    FrontEndWorld::SetUp();
    // The position is a global that outlives a menu and decides the page and slot the next one
    // opens on. Without the reset a test would start where the one before it stopped.
    gReplayMenuPosition = 0;
  }
  void TearDown() override {
    // Puts the real write back even when a test stopped half-way on a failed ASSERT; otherwise the
    // saves of later tests would fail as well.
    plat::SetWriteFunctionForTest(nullptr);
    gReplayMenuPosition = 0;
    FrontEndWorld::TearDown();
  }
  // A menu opened by a waiting opener, run until the keys count.
  M* Open(int32_t mode) {
    // Each call makes a new opener, so after a second Open opener_ holds the answer of the newer
    // menu and nothing left from the first.
    opener_ = new COpener;
    // Any waiting value would do as long as the tests expect it: they look for 31 while the menu
    // is up and for 32 once it has gone.
    opener_->workInt[kMenuState] = 31;
    auto* menu = new M(opener_, mode);
    // The menu takes keys 14 frames after it is made, so 20 frames leave some room, and a menu
    // that never settles fails below instead of hanging the test.
    for (int frame = 0; frame < 20 && menu->State() != M::kChoosing; ++frame) Frame();
    EXPECT_EQ(menu->State(), M::kChoosing);
    return menu;
  }
  // Frames until the menu has gone; after the limit, a failure that says
  // where the menu stood.
  testing::AssertionResult IdleUntilClosed(int limit) {
    // Looks the menu up again on every pass instead of keeping a pointer, since the menu is
    // destroyed in one of these frames.
    for (int frame = 0; frame < limit && !All<M>().empty(); ++frame) Frame();
    if (All<M>().empty()) return testing::AssertionSuccess();
    const M* menu = All<M>().front();
    return testing::AssertionFailure() << "waited " << limit << " frames for the menu to go; it stood in state "
                                       << menu->workInt[kMenuState] << " on slot " << menu->slot << " of page "
                                       << menu->page << ", its opener in state " << opener_->State();
  }
  // Leaves out the cursor bar and the dark plate, which are objects of the same class, so that
  // counts and texts cover characters only.
  static std::vector<Glyph*> Glyphs() {
    std::vector<Glyph*> glyphs;
    for (Glyph* g : All<Glyph>())
      if (g->kind == Glyph::kGlyph) glyphs.push_back(g);
    return glyphs;
  }
  // The characters the glyphs show on one line of the screen, left to right.
  static std::string Shown(float y) {
    // Collects the glyphs whose y is exactly the one asked for and sorts them by x, as the order
    // of the object list need not be the reading order. Cell 0 stands for character 32, so cell 36
    // is 'D'. Blanks have no glyphs, so "Return Shot:On" reads "ReturnShot:On".
    std::vector<std::pair<float, char>> line;
    for (Glyph* g : Glyphs())
      if (g->spriteBlock.y == y) line.push_back({g->spriteBlock.x, static_cast<char>(g->spriteBlock.patternCell + 32)});
    std::sort(line.begin(), line.end());
    std::string text;
    for (const auto& [x, c] : line) text += c;
    return text;
  }

  testing_support::ScopedReplayFolder replays_;
  COpener* opener_ = nullptr;
};

TEST_F(ReplayMenu, APageListsItsTenFilesOneGlyphACharacter) {
  // File n of the page takes rows 4 + 2n and 5 + 2n: file 0 is on rows 4 and 5, file 2 on row 8,
  // file 5 on rows 14 and 15.
  replays_.Put(0, File(Header(1234567, "PLAYER", 6, 2, 1, 1)));
  replays_.Put(2, HostileFile());
  // A score of 0 and a blank name still make a replay: the line must show its data and not "No
  // Data".
  replays_.Put(5, File(Header(0, "", 3, 0, 0, 0)));
  M* menu = Open(M::kLoadMode);

  EXPECT_STREQ(menu->Row(0), "                            R E P L A Y   M E N U") << "beside the title's logo";
  EXPECT_STREQ(menu->Row(1), "");
  EXPECT_STREQ(menu->Row(2), " NO      PLAYER          SCORE    AREA     DATE   ");
  EXPECT_STREQ(menu->Row(4), "No 1           PLAYER   1,234,567  ALL  2026/03/04");
  EXPECT_STREQ(menu->Row(5), "Difficulty: Hard    Return Shot:On    Type:Advanced");
  EXPECT_STREQ(menu->Row(6), "No 2                - No Data - ");
  EXPECT_STREQ(menu->Row(7), "");
  EXPECT_STREQ(menu->Row(8), "No 3              - Unreadable - ") << "a hostile header lists, bounded";
  EXPECT_STREQ(menu->Row(14), "No 6                            0   3   2026/03/04");
  EXPECT_STREQ(menu->Row(15), "Difficulty: Easy    Return Shot:Off   Type:Standard");
  EXPECT_STREQ(menu->Row(22), "No10                - No Data - ");
  EXPECT_STREQ(menu->Row(24), "  Exit");

  size_t characters = 0;
  // Counts the characters that are not blank over all rows and compares them with the glyphs,
  // which finds both a character without a glyph and a glyph left over.
  for (int row = 0; row < M::kRows; ++row)
    characters += static_cast<size_t>(
        std::count_if(menu->Row(row), menu->Row(row) + std::strlen(menu->Row(row)), [](char c) { return c != ' '; }));
  EXPECT_EQ(Glyphs().size(), characters) << "blanks get no glyph";
  EXPECT_EQ(Shown(64.0f), "REPLAYMENU");
  EXPECT_EQ(Shown(144.0f), "No1PLAYER1,234,567ALL2026/03/04");
  EXPECT_EQ(Shown(160.0f), "Difficulty:HardReturnShot:OnType:Advanced") << "the detail line under its slot";
  EXPECT_EQ(Shown(544.0f), "Exit");
  for (Glyph* g : Glyphs()) {
    const zet::SpriteDrawBlock& b = g->spriteBlock;
    if (b.y == 118.0f) {
      EXPECT_EQ(b.x, 30.0f + 15.0f * 25) << "the rule under the column heads";
      EXPECT_EQ(b.scaleX, 28.0f);
      EXPECT_EQ(b.scaleY, 0.3f);
    }
    // 'D' occurs once on this line, as its first letter, so its x is where the details begin.
    if (b.y == 160.0f && b.patternCell == 'D' - 32) {
      EXPECT_EQ(b.x, 266.0f) << "details start further right";
    }
    EXPECT_EQ(b.diffuse, 0xFFFFFFFFu);
  }
  // The Exit line sits on the title's bright bottom rules: a dark plate
  // under it, behind its glyphs and the cursor bar, covers its letters.
  std::vector<Glyph*> plates;
  for (Glyph* g : All<Glyph>())
    if (g->kind == Glyph::kPlate) plates.push_back(g);
  // Stops the test here if the plate is missing, since plates[0] is read next.
  ASSERT_EQ(plates.size(), 1u);
  const zet::SpriteDrawBlock& plate = plates[0]->spriteBlock;
  EXPECT_EQ(plate.diffuse & 0x00FFFFFFu, 0u) << "black";
  // The top byte of the diffuse colour is its alpha; 0xC0 is 192 of 255, about three quarters
  // opaque.
  EXPECT_GE(plate.diffuse >> 24, 0xC0u) << "dark enough";
  // The plate's picture is 64 units wide at scale 1 and a glyph's is 32, hence 32 and 16 for half
  // of each. The checks below need all of an Exit letter, not only its centre, to lie within the
  // plate. A greater z is further back.
  const float halfWidth = 32.0f * plate.scaleX, halfHeight = 32.0f * plate.scaleY;
  for (Glyph* g : Glyphs()) {
    const zet::SpriteDrawBlock& b = g->spriteBlock;
    if (b.y != 544.0f) continue;
    EXPECT_GT(b.z, 0.0f);
    EXPECT_LT(b.z, plate.z);
    EXPECT_LE(plate.x - halfWidth, b.x - 16.0f * b.scaleX);
    EXPECT_GE(plate.x + halfWidth, b.x + 16.0f * b.scaleX);
    EXPECT_LE(plate.y - halfHeight, b.y - 16.0f * b.scaleY);
    EXPECT_GE(plate.y + halfHeight, b.y + 16.0f * b.scaleY);
  }

  // The last page ends with the hundredth file, shown as 00.
  DestroyAllObjects();
  // Position 95 splits into page 9 and slot 5. The page lists files 90 to 99, numbered from 1, so
  // its first line is No91, and its last, number 100, keeps only two digits.
  gReplayMenuPosition = 95;
  menu = Open(M::kLoadMode);
  EXPECT_EQ(menu->page, 9);
  EXPECT_EQ(menu->slot, 5);
  EXPECT_STREQ(menu->Row(4), "No91                - No Data - ");
  EXPECT_STREQ(menu->Row(22), "No00                - No Data - ");
}

// The area column: ALL for a game that reached the ending (6) or holds no
// area (0), else the area's number.
TEST_F(ReplayMenu, TheAreaColumnReadsAllForTheEndingOrNoArea) {
  // Each text is four wide, as "%4s" prints it; a number carries a blank after it, which puts it
  // under the middle of ALL. The column is found by adding the widths before it: 5 for "No%2d ",
  // 16 for the name, 12 for the score and 1 blank make 34.
  const char* const areas[] = {" ALL", "  1 ", "  2 ", "  3 ", "  4 ", "  5 ", " ALL"};
  for (int32_t area = 0; area <= 6; ++area) replays_.Put(area, File(Header(100, "P", area, 0, 0, 0)));
  M* menu = Open(M::kLoadMode);
  // "No%2d %16s%12s %4s  %10s": the area from column 34.
  for (int32_t area = 0; area <= 6; ++area)
    EXPECT_EQ(std::string(menu->Row(4 + 2 * area)).substr(34, 4), areas[area])
        << "the line of a replay that reached area " << area << ": " << menu->Row(4 + 2 * area);
}

TEST_F(ReplayMenu, SlotsAndPagesWrapAndOnlyAReadableReplayCanBeChosen) {
  replays_.Put(2, HostileFile());
  // File 93 is slot 3 of page 9, which can be reached by one step left from page 0.
  replays_.Put(93, File(Header(500, "ACE", 2, 1, 0, 0)));
  M* menu = Open(M::kLoadMode);
  EXPECT_EQ(gGameMode, 0) << "the menu puts the game mode back";

  EXPECT_EQ(Tap(kPadUp), std::vector<int>{kSeCursorMove});
  EXPECT_EQ(menu->slot, M::kExitSlot) << "up from the first slot lands on Exit";
  Tap(kPadDown);
  EXPECT_EQ(menu->slot, 0) << "down from Exit lands on the first slot";
  EXPECT_EQ(Tap(kX), std::vector<int>{});
  EXPECT_EQ(menu->slot, M::kExitSlot) << "cancel moves to Exit and closes nothing";
  EXPECT_EQ(menu->State(), M::kChoosing);
  Tap(kPadDown);

  // Empty and unreadable slots: nothing, silently.
  EXPECT_TRUE(Tap(kZ).empty());
  // Two steps from slot 0 reach slot 2, which holds the unreadable file.
  Tap(kPadDown);
  Tap(kPadDown);
  EXPECT_TRUE(Tap(kZ).empty());
  EXPECT_EQ(menu->State(), M::kChoosing);

  // Left from the first page shows the last, made again from the start.
  const size_t flashes = All<CSystem2dDrawObject>().size();
  // A single Frame is used here, not Tap, so that the next checks see the menu in the very frame
  // of the turn, before the new page is built.
  EXPECT_EQ(Frame(kPadLeft), std::vector<int>{kSeCursorMove});
  EXPECT_EQ(menu->page, 9);
  EXPECT_TRUE(Glyphs().empty()) << "the old page's glyphs go at once";
  Frame();
  Frame();
  EXPECT_EQ(All<CSystem2dDrawObject>().size(), flashes + 1) << "a flash at every page";
  EXPECT_STREQ(menu->Row(10), "No94              ACE         500   2   2026/03/04");
  for (int frame = 0; frame < 20 && menu->State() != M::kChoosing; ++frame) Frame();
  // The page turn kept slot 2, so one step down is enough for slot 3, and 9 * 10 + 3 is file 93.
  Tap(kPadDown);  // slot 3: file 93

  EXPECT_EQ(Tap(kZ), std::vector<int>{kSeDecide});
  // The answer is the file's number over all pages, not the slot on its page.
  EXPECT_EQ(opener_->Result(), 93);
  EXPECT_EQ(gReplayMenuPosition, 93);
  EXPECT_EQ(menu->State(), M::kLeaving);
  // The opener must stay in its waiting state for these 29 frames and leave it on the next one; by
  // then the menu has destroyed itself, so it must not be read any more.
  for (int frame = 1; frame < 30; ++frame) {
    Frame();
    ASSERT_EQ(opener_->State(), 31) << "leaving, frame " << frame;
  }
  EXPECT_TRUE(Glyphs().empty()) << "faded out by 32 a frame";
  Frame();
  EXPECT_EQ(opener_->State(), 32) << "the opener's wait ends";
  EXPECT_TRUE(All<M>().empty());

  // Exit reports back and forgets the position.
  menu = Open(M::kLoadMode);
  EXPECT_EQ(menu->page, 9) << "the menu opens on the replay chosen last";
  EXPECT_EQ(menu->slot, 3);
  while (menu->slot != M::kExitSlot) Tap(kPadDown);
  // Exit is silent in load mode only; in save mode it plays the decide sound.
  EXPECT_TRUE(Tap(kZ).empty()) << "Exit makes no sound";
  EXPECT_EQ(opener_->Result(), M::kBack);
  EXPECT_EQ(gReplayMenuPosition, 0);
}

TEST_F(ReplayMenu, SavingIntoAFreeSlotWritesTheGameAndShowsItsLine) {
  GameState& state = *gGameState;
  state.score = 98765;
  state.currentArea = 4;
  // Category 5 is expected back as difficulty 2 with type 1: three difficulties for type 0 come
  // first, so 5 - 3 = 2.
  state.rankingCategory = 5;  // HARD, APPENDIX
  state.type = 1;
  state.returnShot = 1;
  gReplayLog.Reset();
  for (int32_t w : std::vector<int32_t>{kPadUp, kPadUp | kZ, 0, kPadLeft}) gReplayLog.Append(w);
  // The log's name is already filled up to 16 characters, 11 blanks and 5 letters, and has to come
  // back from the file with the blanks kept.
  std::strcpy(gReplayLog.name, "           SAVER");
  std::strcpy(gReplayLog.date, "2026/07/08");
  M* menu = Open(M::kSaveMode);
  Tap(kPadDown);  // file 1

  EXPECT_EQ(Tap(kZ), std::vector<int>{kSeDecide});
  EXPECT_EQ(opener_->Result(), 1);
  EXPECT_EQ(gReplayMenuPosition, 0) << "only watching moves the remembered position";
  Frame();
  ASSERT_EQ(menu->State(), M::kShowSaved);
  EXPECT_STREQ(menu->Row(6), "No 2            SAVER      98,765   4   2026/07/08") << "the new file shows at once";

  CReplayInputLog read;
  // The file is named by its number counted from 0, while the page counts from 1: replay01.dat is
  // the line "No 2". Reading it back shows that the values reached the disk and not only the
  // menu's row.
  ASSERT_EQ(ReadReplayFile("\\replay01.dat", read, false, false), ReplayRead::kRead);
  EXPECT_EQ(read.score, 98765);
  EXPECT_EQ(read.areaReached, 4);
  EXPECT_EQ(read.difficulty, 2);
  EXPECT_EQ(read.type, 1);
  EXPECT_EQ(read.returnShot, 1);
  EXPECT_STREQ(read.name, "           SAVER");
  EXPECT_EQ(read.Count(), 4);

  // The page stays for 180 frames, then the menu leaves and reports.
  for (int frame = 1; frame < 180; ++frame) Frame();
  EXPECT_EQ(menu->State(), M::kShowSaved);
  Frame();
  EXPECT_EQ(menu->State(), M::kClose);
  ASSERT_TRUE(IdleUntilClosed(40));
  EXPECT_EQ(opener_->State(), 32);
}

TEST_F(ReplayMenu, AnOccupiedSlotAsksBeforeItIsReplaced) {
  // With 50 words this replay differs in length from the one-word game saved over it, so comparing
  // the bytes tells clearly which of the two is there.
  const std::vector<uint8_t> old = File(Header(777, "OLD", 2, 1, 0, 0), 50);
  replays_.Put(0, old);
  replays_.Put(1, HostileFile());
  gReplayLog.Reset();
  gReplayLog.Append(kPadRight);
  M* menu = Open(M::kSaveMode);

  EXPECT_EQ(Tap(kZ), std::vector<int>{kSeDecide});
  EXPECT_EQ(menu->State(), M::kAsking);
  auto* box = One<COverwriteCtrl>();
  ASSERT_NE(box, nullptr);
  Frame();
  EXPECT_EQ(All<COverwrite2DGraphics>().size(), 5u) << "box, question, yes, no and the cursor";
  // Copied now because the box is gone by the time the message further down needs to say where its
  // cursor started.
  const int32_t cursorAtStart = box->cursor;
  EXPECT_EQ(cursorAtStart, COverwriteCtrl::kNo) << "no is chosen first";
  for (COverwrite2DGraphics* g : All<COverwrite2DGraphics>()) {
    // One frame after the box appears its parts have alpha 16, which is the 0x10 at the top of the
    // colours below. The chosen answer is white, the other one grey.
    EXPECT_EQ(g->workInt[COverwrite2DGraphics::kAlpha], 16) << g->kind;
    if (g->kind == COverwrite2DGraphics::kYes) {
      EXPECT_EQ(g->spriteBlock.diffuse, 0x10A0A0A0u) << "dim while not chosen";
    }
    if (g->kind == COverwrite2DGraphics::kNo) {
      EXPECT_EQ(g->spriteBlock.diffuse, 0x10FFFFFFu);
    }
  }
  // The keys count from the 30th frame; no: back to the same page and slot.
  Idle(30);
  for (COverwrite2DGraphics* g : All<COverwrite2DGraphics>()) {
    const bool framed = g->kind == COverwrite2DGraphics::kBox || g->kind == COverwrite2DGraphics::kCursor;
    EXPECT_EQ(g->workInt[COverwrite2DGraphics::kAlpha], framed ? 224 : 255) << g->kind;
  }
  EXPECT_TRUE(Tap(kZ).empty()) << "no makes no sound";
  // The box fades before it is destroyed, and only then does the menu build its page again, hence
  // two waits. From here on the old box pointer is no longer valid.
  for (int frame = 0; frame < 31; ++frame) Frame();
  EXPECT_TRUE(All<COverwriteCtrl>().empty());
  EXPECT_TRUE(All<COverwrite2DGraphics>().empty()) << "faded out";
  for (int frame = 0; frame < 20 && menu->State() != M::kChoosing; ++frame) Frame();
  EXPECT_EQ(menu->State(), M::kChoosing);
  EXPECT_EQ(menu->slot, 0);
  EXPECT_TRUE(ReadBytes(replays_.Path(0)) == old)
      << "the old replay was replaced by a decide on the box's first choice: its cursor started on "
      << (cursorAtStart == COverwriteCtrl::kNo ? "no" : "yes");

  // Yes replaces it.
  Tap(kZ);
  Idle(30 + 1);
  // This is a second box, made by the second decide, so it has to be looked up again.
  box = One<COverwriteCtrl>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Tap(kPadLeft), std::vector<int>{kSeCursorMove});
  EXPECT_EQ(box->cursor, COverwriteCtrl::kYes);
  Idle(3);
  for (COverwrite2DGraphics* g : All<COverwrite2DGraphics>()) {
    if (g->kind == COverwrite2DGraphics::kCursor) {
      EXPECT_NEAR(g->spriteBlock.x, 144.0f, 16.0f) << "glides to yes";
    }
  }
  EXPECT_EQ(Tap(kZ), std::vector<int>{kSeDecide});
  for (int frame = 0; frame < 40 && menu->State() != M::kShowSaved; ++frame) Frame();
  EXPECT_EQ(menu->State(), M::kShowSaved);
  EXPECT_EQ(opener_->Result(), 0);
  // The one word appended to the log gives 784 bytes of header and 4 of input; anything left of
  // the old file's 50 words would make it longer.
  EXPECT_EQ(ReadBytes(replays_.Path(0)).size(), 784u + 4u);
  EXPECT_EQ(std::string(menu->Row(4)).find("OLD"), std::string::npos);
}

// Sound slots: a cursor step and a choice.
constexpr int kMoveSound = 30, kChoiceSound = 31;

// Turns the cursor into a word for the failure messages. A value other than kYes reads as "no".
const char* Answer(int32_t cursor) { return cursor == COverwriteCtrl::kYes ? "yes" : "no"; }

// The overwrite box's keys, case by case: where they leave its cursor (it
// starts on no), and whether the decide that follows replaces the replay
// that is there.
TEST_F(ReplayMenu, TheOverwriteBoxKeysMoveItsCursorAndTheDecideAnswersWithIt) {
  const std::vector<uint8_t> old = File(Header(777, "OLD", 2, 1, 0, 0), 50);
  const int32_t L = kPadLeft, R = kPadRight, yes = COverwriteCtrl::kYes, no = COverwriteCtrl::kNo;
  const int step = kMoveSound, choice = kChoiceSound;
  // One row of the table. The cursor decides more than its own check: yes means that the replay is
  // replaced and the menu shows the saved page, no means that the file is kept and the menu goes
  // back to choosing.
  struct Case {
    const char* what;
    std::vector<Press> keys;  // before the decide
    int32_t cursor;           // where they leave the box's cursor
    std::vector<int> sounds;  // of the keys and the decide
  };
  // A decide on yes adds the choice sound and a decide on no adds nothing, so "left" lists two
  // sounds and "right on no" one. Right on no still plays its step although the cursor stays,
  // while cancel sounds only when it moves the cursor from yes to no.
  const Case cases[] = {
      {"no key", {}, no, {}},
      {"left", {L}, yes, {step, choice}},
      {"left on yes", {L, L}, yes, {step, step, choice}},
      {"right on no", {R}, no, {step}},
      {"right from yes", {L, R}, no, {step, step}},
      {"cancel from yes", {L, kX}, no, {step}},
      {"cancel on no", {kX}, no, {}},
      {"up and down", {L, kPadUp, kPadDown}, yes, {step, choice}},
      {"left held: its sound again as the key repeats", {Held(L)}, yes, {step, step, step, choice}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DestroyAllObjects();
    // Put back for each case, because a case that ended on yes has replaced the file.
    replays_.Put(0, old);
    gReplayLog.Reset();
    gReplayLog.Append(kPadRight);
    M* menu = Open(M::kSaveMode);
    Tap(kZ);
    // A reference that can tell whether the object still lives: were a key to close the box by
    // mistake, a plain pointer would be read after the box was destroyed.
    const ObjectRef<COverwriteCtrl> box(One<COverwriteCtrl>());
    ASSERT_TRUE(box.Live()) << "the occupied slot asks";
    for (int frame = 0; frame < 40 && box->State() != COverwriteCtrl::kChoosing; ++frame) Frame();
    ASSERT_EQ(box->State(), COverwriteCtrl::kChoosing);

    std::vector<int> sounds = Keys(c.keys);
    ASSERT_TRUE(box.Live() && box->State() == COverwriteCtrl::kChoosing) << c.what << ": the keys answered the box";
    EXPECT_STREQ(Answer(box->cursor), Answer(c.cursor)) << c.what << ": where the keys left the box's cursor";
    for (int slot : Tap(kZ)) sounds.push_back(slot);
    EXPECT_EQ(sounds, c.sounds) << c.what << ": the sounds of the keys and of the decide on " << Answer(c.cursor);
    // Waits for either ending, since which of the two comes depends on the answer; a wait for the
    // expected one alone would hide the other behind a timeout.
    for (int frame = 0; frame < 60 && menu->State() != M::kShowSaved && menu->State() != M::kChoosing; ++frame) Frame();
    const bool kept = ReadBytes(replays_.Path(0)) == old;
    EXPECT_EQ(kept, c.cursor == no) << c.what << ": the decide on " << Answer(c.cursor)
                                    << (kept ? " kept the replay that was there"
                                             : " replaced the replay that was there");
    EXPECT_EQ(menu->State(), c.cursor == no ? M::kChoosing : M::kShowSaved)
        << c.what << ": the menu after the answer " << Answer(c.cursor);
  }
}

// Keys count once the page or the box has settled: the menu takes them 14
// frames after it is made, after a page turn or after the box has gone (one
// frame each for the flash and the page, then 11 of settling), the box 31
// frames after it is made (30 of showing). A press on the frame before is
// lost, not kept for later.
TEST_F(ReplayMenu, KeysCountOnceThePageOrTheBoxHasSettled) {
  replays_.Put(0, File(Header(777, "OLD", 2, 1, 0, 0)));
  // The moment from which a case counts its frames. The switch below brings the menu there and
  // stops in the frame of the event itself.
  enum Event { kMenuMade, kPageTurned, kNoAnswered, kSlotDecided };
  struct Case {
    const char* what;
    Event event;
    int frame;  // after the event's, the frame of the press
    bool counts;
  };
  const Case cases[] = {
      {"down 13 frames after the menu was made", kMenuMade, 13, false},
      {"down 14 frames after the menu was made", kMenuMade, 14, true},
      {"down 13 frames after right turned the page", kPageTurned, 13, false},
      {"down 14 frames after right turned the page", kPageTurned, 14, true},
      // The box goes 31 frames after the answer; the menu sees it a frame on.
      {"down 43 frames after no was answered", kNoAnswered, 43, false},
      {"down 44 frames after no was answered", kNoAnswered, 44, true},
      // The box is made a frame after the decide on the occupied slot.
      {"decide 31 frames after the decide that asked", kSlotDecided, 31, false},
      {"decide 32 frames after the decide that asked", kSlotDecided, 32, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DestroyAllObjects();
    M* menu = nullptr;
    switch (c.event) {
      case kMenuMade:
        // Made directly and not through Open, which would run the very frames that this case has
        // to count.
        menu = new M(new COpener, M::kLoadMode);
        break;
      case kPageTurned:
        menu = Open(M::kLoadMode);
        // Exactly one frame, the one of the event; frames spent here on letting the key go would
        // shift the count.
        Frame(kPadRight);
        break;
      case kNoAnswered: {
        menu = Open(M::kSaveMode);
        Tap(kZ);
        COverwriteCtrl* box = One<COverwriteCtrl>();
        ASSERT_NE(box, nullptr) << "the occupied slot asks";
        for (int frame = 0; frame < 40 && box->State() != COverwriteCtrl::kChoosing; ++frame) Frame();
        Frame(kZ);  // no
        break;
      }
      case kSlotDecided:
        menu = Open(M::kSaveMode);
        Frame(kZ);
        break;
    }
    // The press must fall on frame c.frame, so one frame fewer passes first: for 14, 13 idle
    // frames and then the key.
    Idle(c.frame - 1);
    const bool box = c.event == kSlotDecided;
    // The box is tested with decide, as its cursor starts on no and an accepted answer shows at
    // once in its state. The menu is tested with down, which moves it from slot 0 to slot 1.
    const std::vector<int> sounds = Tap(box ? kZ : kPadDown);
    if (box) {
      COverwriteCtrl* asking = One<COverwriteCtrl>();
      ASSERT_NE(asking, nullptr) << "the occupied slot asks";
      EXPECT_EQ(asking->State() == COverwriteCtrl::kClosing, c.counts)
          << c.what << (c.counts ? ": the box did not answer" : ": the box answered");
    } else {
      EXPECT_EQ(menu->slot, c.counts ? 1 : 0) << c.what << ": the slot the press left the cursor on";
      EXPECT_EQ(sounds, c.counts ? std::vector<int>{kMoveSound} : std::vector<int>{}) << c.what << ": its sound";
    }
  }
}

// Where each arrow takes the menu's cursor from where it stands: up and
// down the slots and Exit, left and right through the pages, both round at
// their ends; a held key steps again as it repeats.
TEST_F(ReplayMenu, EachArrowStepsTheSlotOrThePageAndWrapsAtTheEnds) {
  // Position 98 opens page 9 on slot 8, two steps above Exit and on the last page, so both wraps
  // come within the first few steps.
  gReplayMenuPosition = 98;
  const ObjectRef<M> menu(Open(M::kLoadMode));
  struct Step {
    const char* what;
    Press press;
    int32_t page, slot, steps;  // steps: the cursor sounds it plays
  };
  // The steps form a chain: each starts where the one before it ended, so inserting or removing
  // one changes what the later ones expect. A page turn keeps the slot, even Exit. A held key
  // gives three steps, and two arrows together give none.
  const Step steps[] = {
      {"down from slot 8", kPadDown, 9, 9, 1},
      {"down from slot 9: Exit", kPadDown, 9, M::kExitSlot, 1},
      {"right from page 9: page 0", kPadRight, 0, M::kExitSlot, 1},
      {"right from page 0: page 1", kPadRight, 1, M::kExitSlot, 1},
      {"left from page 1: page 0", kPadLeft, 0, M::kExitSlot, 1},
      {"down from Exit: slot 0", kPadDown, 0, 0, 1},
      {"down held from slot 0", Held(kPadDown), 0, 3, 3},
      {"up held from slot 3", Held(kPadUp), 0, 0, 3},
      {"down and right together", kPadDown | kPadRight, 0, 0, 0},
  };
  for (const Step& s : steps) {
    const std::vector<int> sounds = Keys({s.press});
    // A page turn takes the menu out of choosing for a while; the next step's key would be lost if
    // it came before the page had settled.
    for (int frame = 0; frame < 20 && menu.Live() && menu->State() != M::kChoosing; ++frame) Frame();
    ASSERT_TRUE(menu.Live() && menu->State() == M::kChoosing) << s.what << ": the menu closed";
    EXPECT_EQ(menu->page, s.page) << s.what << ": the page it landed on (shown from 0)";
    EXPECT_EQ(menu->slot, s.slot) << s.what << ": the slot it landed on (" << M::kExitSlot << " is Exit)";
    // The parentheses make a list of s.steps equal sounds; with 0 steps it is empty, which means
    // silence.
    EXPECT_EQ(sounds, std::vector<int>(static_cast<size_t>(s.steps), kMoveSound)) << s.what << ": its sounds";
  }
}

// In load mode such a file cannot be chosen, but in save mode it counts as occupied, so it is not
// overwritten without a question.
TEST_F(ReplayMenu, AnUnreadableFileIsReplacedOnlyAfterAskingToo) {
  replays_.Put(1, HostileFile());
  M* menu = Open(M::kSaveMode);
  Tap(kPadDown);
  Tap(kZ);
  EXPECT_EQ(menu->State(), M::kAsking);
}

TEST_F(ReplayMenu, ExitInSaveModeWritesNothingButShowsThePage) {
  M* menu = Open(M::kSaveMode);
  // Set after the menu has opened, so the menu still stands on page 0, and the 0 expected below
  // can only come from choosing Exit.
  gReplayMenuPosition = 44;
  Tap(kPadUp);
  EXPECT_EQ(Tap(kZ), std::vector<int>{kSeDecide});
  EXPECT_EQ(opener_->Result(), M::kBack);
  EXPECT_EQ(gReplayMenuPosition, 0);
  Frame();
  EXPECT_EQ(menu->State(), M::kShowSaved);
  EXPECT_TRUE(std::filesystem::is_empty(replays_.Folder()));
  // 180 frames of showing the page, 30 of leaving and 5 to spare.
  EXPECT_TRUE(IdleUntilClosed(180 + 30 + 5));
}

TEST_F(ReplayMenu, ASaveThatFailsSaysSoAndLetsThePlayerChooseAgain) {
  M* menu = Open(M::kSaveMode);
  // Fails every write as a full disk does, until the function is taken away again below.
  plat::SetWriteFunctionForTest([](int, const void*, size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  });
  Tap(kZ);
  EXPECT_TRUE(menu->saveFailed);
  Frame();
  EXPECT_STREQ(menu->Row(1), "  The replay could not be saved: choose again.");
  EXPECT_EQ(Shown(82.0f), "Thereplaycouldnotbesaved:chooseagain.");
  for (int frame = 0; frame < 20 && menu->State() != M::kChoosing; ++frame) Frame();
  EXPECT_EQ(menu->State(), M::kChoosing) << "not closed as after a save";
  // Exactly one bar and one plate besides the characters: the page was built anew after the
  // failure, and nothing of the old one may be left.
  EXPECT_EQ(All<Glyph>().size(), Glyphs().size() + 2) << "with its cursor bar and the Exit line's plate";
  // The opener must go on waiting, since after a failed save the menu has not finished.
  EXPECT_EQ(opener_->State(), 31);

  plat::SetWriteFunctionForTest(nullptr);
  Tap(kPadDown);
  Tap(kZ);
  EXPECT_FALSE(menu->saveFailed);
  Frame();
  EXPECT_STREQ(menu->Row(1), "");
  EXPECT_TRUE(std::filesystem::exists(replays_.Path(1)));
  // The failed attempt on slot 0 must leave no file behind, not even an empty or partial one under
  // the replay's name.
  EXPECT_FALSE(std::filesystem::exists(replays_.Path(0)));
}

TEST_F(ReplayMenu, TheCursorBarGlidesUpFromBelowAndFollowsTheSlot) {
  gReplayMenuPosition = 2;
  auto* opener = new COpener;
  // Made without Open, because the bar's first frames are what is checked here.
  auto* menu = new M(opener, M::kLoadMode);
  Frame();
  Frame();
  std::vector<Glyph*> bars;
  for (Glyph* g : All<Glyph>())
    if (g->kind == Glyph::kCursorBar) bars.push_back(g);
  ASSERT_EQ(bars.size(), 1u);
  Glyph* bar = bars[0];
  EXPECT_EQ(bar->spriteBlock.x, 0.0f);
  // The bar starts at 800 and covers half of the remaining way: 800 - 568 / 2 = 516. After 30 more
  // halvings the rest is far below the 0.01 allowed.
  EXPECT_EQ(bar->spriteBlock.y, 800.0f - (800.0f - 232.0f) / 2) << "half the way to slot 2 each frame";
  Frame();
  EXPECT_EQ(bar->spriteBlock.x, 400.0f) << "from its second frame";
  Idle(30);
  EXPECT_NEAR(bar->spriteBlock.y, 232.0f, 0.01f);
  // Up three times from slot 2 goes through slots 1 and 0 and wraps to Exit. The lines are 40
  // apart and Exit is eight below slot 2, so the bar ends at 232 + 8 * 40 = 552.
  Tap(kPadUp);
  Tap(kPadUp);
  Tap(kPadUp);
  Idle(30);
  EXPECT_NEAR(bar->spriteBlock.y, 552.0f, 0.01f) << "on the Exit line";
  EXPECT_EQ(menu->slot, M::kExitSlot);
}

// ---- the title's Replay item ----

using T = CEnemyTitleCtrl;

// Uses the same replay folder and helpers, but here the real title opens the menu, so opener_
// stays null and Open and IdleUntilClosed are not used.
class TitleReplay : public ReplayMenu {
 protected:
  // Waits for the title to ask for a key, lets 31 more frames pass before pressing, and returns
  // the title on its main menu. The title owns itself and is destroyed when a game starts.
  T* ToMenu() {
    auto* title = new T;
    for (int frame = 0; frame < 200 && title->State() != T::kPressStart; ++frame) Frame();
    Idle(30 + 1);
    Tap(kZ);
    EXPECT_EQ(title->State(), T::kMainMenu);
    return title;
  }
};

TEST_F(TitleReplay, ReplayOpensTheMenuAndPlaysTheChosenGameBack) {
  replays_.Put(4, File(Header(500, "ACE", 2, 2, 0, 1), 10));
  T* title = ToMenu();
  while (title->cursor != T::kReplay) Tap(kPadDown);
  // Back first: the main menu comes again with the cursor on Replay.
  EXPECT_EQ(Tap(kZ), std::vector<int>{kSeDecide});
  ASSERT_NE(One<M>(), nullptr);
  EXPECT_EQ(One<M>()->mode, M::kLoadMode);
  // The menu takes keys only after 14 frames, so the title tests let 15 pass each time it opens.
  Idle(15);
  Tap(kPadUp);
  Tap(kZ);
  for (int frame = 0; frame < 40 && title->State() != T::kMainMenu; ++frame) Frame();
  EXPECT_EQ(title->State(), T::kMainMenu);
  EXPECT_EQ(title->cursor, T::kReplay);

  Tap(kZ);
  Idle(15);
  // Leaving by Exit set the remembered position to 0, so the menu opens on slot 0 again and four
  // steps reach file 4.
  for (int i = 0; i < 4; ++i) Tap(kPadDown);
  Tap(kZ);
  for (int frame = 0; frame < 40 && title->State() != T::kReplayFade; ++frame) Frame();
  ASSERT_EQ(title->State(), T::kReplayFade);
  // -1 means that no scene has been asked for. The request must come on the 30th frame of the fade
  // and not earlier, and the title goes with it, so title must not be read after that.
  for (int frame = 1; frame < 30; ++frame) {
    Frame();
    ASSERT_EQ(gSceneRequest, -1) << frame;
  }
  Frame();
  EXPECT_TRUE(All<T>().empty());
  EXPECT_EQ(gSceneRequest, kSceneArea1);
  EXPECT_EQ(gGameMode, kStartReplay);
  EXPECT_EQ(gReplayLog.playback, 1);
  // The ten words and the settings below come from the chosen file: difficulty 2 with type 0 gives
  // category 2, and its return shot is on.
  EXPECT_EQ(gReplayLog.Count(), 10);
  EXPECT_EQ(gGameState->rankingCategory, 2);
  EXPECT_EQ(gGameState->returnShot, 1);
  size_t marks = 0;
  // The comparison counts as 1 or 0, so the sum is the number of marks among all objects of this
  // class.
  for (CSystem2dDrawObject* s : All<CSystem2dDrawObject>()) marks += s->kind == CSystem2dDrawObject::kReplayMark;
  EXPECT_EQ(marks, 1u) << "the playback mark";
}

TEST_F(TitleReplay, AfterAPlaybackTheTitleReturnsToTheMenuWithThePlayersOwnSettings) {
  // As a playback leaves it: the replay's keys and return-shot setting.
  gGameMode = kStartReplay;
  // Position 14 is page 1, slot 4, where the menu has to stand when it comes back.
  gReplayMenuPosition = 14;
  // The player's choice and the replay's are made different, so the check below shows which of the
  // two is in force.
  gTitleReturnShot = 0;
  gGameState->returnShot = 1;
  SetSetting(5, "KEY_MAPPING", kKeyFighter);
  auto* title = new T;
  // Checked before any frame has run: making the title is enough to bring the player's keys back.
  EXPECT_EQ(GetSetting("KEY_MAPPING", kKeyFighter), 0) << "the player's own keys from the settings file";
  for (int frame = 0; frame < 20 && One<M>() == nullptr; ++frame) Frame();
  ASSERT_NE(One<M>(), nullptr) << "the replay menu opens by itself";
  EXPECT_EQ(title->cursor, T::kReplay);
  EXPECT_EQ(gGameState->returnShot, 0) << "the player's own return-shot choice";
  EXPECT_EQ(gGameMode, 0);
  EXPECT_EQ(One<M>()->page, 1);
  EXPECT_EQ(One<M>()->slot, 4);
}

}  // namespace
}  // namespace core_test::replay_menu_test
