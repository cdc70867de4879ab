#include "tests/harness/ObjectQueries.h"

#include <array>
#include <cstdint>

namespace harness::detail {
namespace {

// Open addressing on the pair of type informations' addresses: a handful of
// test classes asked of a few hundred object classes, never removed.
class ClassAnswers {
 public:
  bool Find(const std::type_info* asked, const std::type_info* type, bool& answer) const {
    for (size_t i = Slot(asked, type);; i = (i + 1) & kMask) {
      const Entry& e = entries_[i];
      if (e.asked == nullptr) return false;
      if (e.asked == asked && e.type == type) {
        answer = e.answer;
        return true;
      }
    }
  }

  // Full, the table forgets everything and starts again (never in practice).
  void Add(const std::type_info* asked, const std::type_info* type, bool answer) {
    if (count_ + 1 > kSize / 2) {
      entries_.fill(Entry{});
      count_ = 0;
    }
    size_t i = Slot(asked, type);
    while (entries_[i].asked != nullptr) i = (i + 1) & kMask;
    entries_[i] = Entry{asked, type, answer};
    ++count_;
  }

 private:
  struct Entry {
    const std::type_info* asked = nullptr;
    const std::type_info* type = nullptr;
    bool answer = false;
  };
  static constexpr size_t kSize = 4096;
  static constexpr size_t kMask = kSize - 1;

  static size_t Slot(const std::type_info* asked, const std::type_info* type) {
    const uint64_t key = reinterpret_cast<uintptr_t>(asked) * 0x9e3779b97f4a7c15ull ^ reinterpret_cast<uintptr_t>(type);
    return static_cast<size_t>((key * 0xff51afd7ed558ccdull) >> 52) & kMask;
  }

  std::array<Entry, kSize> entries_{};
  size_t count_ = 0;
};

ClassAnswers& Answers() {
  static ClassAnswers answers;
  return answers;
}

}  // namespace

bool IsOf(CEnemyGlobal* o, const std::type_info& asked, IsA isA) {
  const std::type_info* type = &typeid(*o);
  bool answer = false;
  if (!Answers().Find(&asked, type, answer)) {
    answer = isA(o);
    Answers().Add(&asked, type, answer);
  }
  return answer;
}

void EachOf(Dead dead, const std::type_info& asked, IsA isA, Visit visit, void* context) {
  const bool any = asked == typeid(CEnemyGlobal);
  for (const ObjectList* list : {&gObjectListA, &gObjectListB}) {
    for (CEnemyGlobal* o : *list) {
      if (o == nullptr || (dead == Dead::kSkip && o->IsDead())) continue;
      if ((any || IsOf(o, asked, isA)) && !visit(o, context)) return;
    }
  }
}

}  // namespace harness::detail
