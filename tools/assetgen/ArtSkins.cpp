// Model skins: plated hull panels in a colour per model family, with trim
// stripes, seams, rivets and a few lights.
#include <cmath>
#include <string>

#include "tools/assetgen/ArtPainters.h"

namespace assetgen {

namespace {

float F(int v) { return static_cast<float>(v); }

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The family colour of a model texture, from its folder and name.
Rgba FamilyColour(const std::string& name, uint32_t seed) {
  if (Has(name, "player")) return Has(name, "ver2r") ? Rgba{0.85f, 0.82f, 0.8f, 1} : Rgba{0.8f, 0.85f, 0.92f, 1};
  if (Has(name, "ally")) return Rgba{0.45f, 0.6f, 0.5f, 1};
  // Area 1's enemy fleet in crimson, apart from the allies' green.
  if (Has(name, "enemy_ship")) return Rgba{0.62f, 0.2f, 0.18f, 1};
  if (Has(name, "battleship")) return Rgba{0.42f, 0.38f, 0.4f, 1};
  if (Has(name, "missile")) return Rgba{0.85f, 0.85f, 0.82f, 1};
  if (Has(name, "item")) return Rgba{0.95f, 0.8f, 0.2f, 1};
  if (Has(name, "a_ring")) return Rgba{0.3f, 0.85f, 1.0f, 1};
  // Area 1's small craft and turret carrier, one colour per texture, so a
  // player tells each kind apart at a glance.
  if (Has(name, "a01_se002")) return Rgba{0.5f, 0.55f, 0.35f, 1};   // fighters: olive
  if (Has(name, "a01_se005")) return Rgba{0.55f, 0.3f, 0.7f, 1};    // side entrants: violet
  if (Has(name, "a01_se007g")) return Rgba{0.3f, 0.72f, 0.3f, 1};   // homing interceptors: green
  if (Has(name, "a01_se007r")) return Rgba{0.8f, 0.22f, 0.18f, 1};  // the sturdy gunship: red
  if (Has(name, "a01_se007")) return Rgba{0.35f, 0.5f, 0.8f, 1};    // interceptors and gunships: blue
  if (Has(name, "a01_me001")) return Rgba{0.25f, 0.62f, 0.62f, 1};  // the turret carrier: teal
  if (Has(name, "a01_se012")) return Rgba{0.42f, 0.45f, 0.5f, 1};   // the twin gun's platform: gunmetal
  // Area 1's bosses: light skins, so that the colours of their parts show.
  if (Has(name, "gs_icerya")) return Rgba{0.86f, 0.88f, 0.92f, 1};
  if (Has(name, "mboss01")) return Rgba{0.88f, 0.86f, 0.9f, 1};
  // Area 2's enemies, likewise; the craft and the armoured carrier share a
  // hull and its texture.
  if (Has(name, "a02_se006")) return Rgba{0.3f, 0.6f, 0.9f, 1};         // gunships: sky blue
  if (Has(name, "a02_seform01")) return Rgba{0.92f, 0.45f, 0.12f, 1};   // craft and carriers: orange
  if (Has(name, "a02me01")) return Rgba{0.3f, 0.62f, 0.35f, 1};         // the medium craft: green
  if (Has(name, "a02_rollbat")) return Rgba{0.85f, 0.25f, 0.75f, 1};    // rolling batteries: magenta
  if (Has(name, "a02me02")) return Rgba{0.78f, 0.16f, 0.2f, 1};         // the mid-boss: crimson
  if (Has(name, "area02\\debris")) return Rgba{0.45f, 0.4f, 0.36f, 1};  // wreckage: burnt grey
  // Area 3's enemies: the fighters slate blue (red for the red fighter), the
  // swerving fighters teal, the medium gunships green (crimson for the heavy
  // one and the stage's mid-boss), the station gunships amber, the
  // battleship and its batteries navy.
  if (Has(name, "a03se08r")) return Rgba{0.82f, 0.18f, 0.16f, 1};
  if (Has(name, "a03se08cstm")) return Rgba{0.15f, 0.65f, 0.62f, 1};
  if (Has(name, "a03se08")) return Rgba{0.42f, 0.5f, 0.68f, 1};
  if (Has(name, "a03me01r")) return Rgba{0.7f, 0.12f, 0.18f, 1};
  if (Has(name, "a03me01")) return Rgba{0.28f, 0.55f, 0.3f, 1};
  if (Has(name, "a03me03")) return Rgba{0.9f, 0.66f, 0.15f, 1};
  if (Has(name, "a03_battleship")) return Rgba{0.25f, 0.3f, 0.45f, 1};
  // Area 5's enemies: the fighters ice blue, the heavy carrier gold (the pod
  // carrier wears area 1's crimson skin).
  if (Has(name, "a05se02")) return Rgba{0.62f, 0.78f, 0.95f, 1};
  if (Has(name, "a05_me006")) return Rgba{0.85f, 0.66f, 0.16f, 1};
  // Area 2's boss: a light skin that its meshes' materials colour part by part.
  if (Has(name, "gs_healio") || Has(name, "gs_bit")) return Rgba{0.82f, 0.82f, 0.84f, 1};
  // Area 4's enemies, a colour per class.
  if (Has(name, "a04se01")) return Rgba{0.25f, 0.62f, 0.6f, 1};   // ground units: teal
  if (Has(name, "a04se02")) return Rgba{0.6f, 0.35f, 0.85f, 1};   // the laser flier: violet
  if (Has(name, "a04se03")) return Rgba{0.85f, 0.3f, 0.25f, 1};   // fliers: red
  if (Has(name, "a04me01")) return Rgba{0.85f, 0.7f, 0.35f, 1};   // the walker: sand
  if (Has(name, "a04tankm")) return Rgba{0.45f, 0.5f, 0.55f, 1};  // the heavy tank: gunmetal
  if (Has(name, "a04tnk")) return Rgba{0.45f, 0.58f, 0.3f, 1};    // tanks: olive
  if (Has(name, "a04me05")) return Rgba{0.35f, 0.5f, 0.8f, 1};    // carriers: steel blue
  // Area 4's medium enemies: missile carriers rust, battery carriers slate,
  // the rising gunship magenta; the satellite ivory.
  if (Has(name, "a04me02")) return Rgba{0.82f, 0.48f, 0.18f, 1};
  if (Has(name, "a04me03")) return Rgba{0.58f, 0.62f, 0.66f, 1};
  if (Has(name, "a04me04")) return Rgba{0.78f, 0.26f, 0.6f, 1};
  if (Has(name, "area04\\satellite")) return Rgba{0.92f, 0.9f, 0.8f, 1};
  // Area 4's mid-boss: a light skin under its parts' own colours.
  if (Has(name, "a04mb")) return Rgba{0.86f, 0.87f, 0.84f, 1};
  // Area 4's boss: a light skin, and a charred one for the broken arms.
  if (Has(name, "gs_so_mainbk")) return Rgba{0.22f, 0.2f, 0.2f, 1};
  if (Has(name, "gs_so_main")) return Rgba{0.84f, 0.86f, 0.88f, 1};
  if (Has(name, "\\gs_") || Has(name, "boss") || Has(name, "\\mb") || Has(name, "mboss"))
    return Hsv(F(static_cast<int>(seed % 360)) / 360.0f, 0.35f, 0.7f);
  // Area 1's medium enemy: a colour per body, so its kinds tell apart.
  if (Has(name, "a01_me002")) return Rgba{0.3f, 0.48f, 0.78f, 1};   // gunships: steel blue
  if (Has(name, "a01_me003")) return Rgba{0.72f, 0.66f, 0.22f, 1};  // platforms: olive gold
  if (Has(name, "a01_me004")) return Rgba{0.58f, 0.32f, 0.74f, 1};  // the disc guard: violet
  if (Has(name, "a01_me006")) return Rgba{0.76f, 0.22f, 0.24f, 1};  // the sweeping gunship: crimson
  if (Has(name, "bgrrock")) return Rgba{0.5f, 0.42f, 0.33f, 1};     // the drifting rock: brown grey
  if (Has(name, "me0") || Has(name, "me1") || Has(name, "_me")) return Rgba{0.75f, 0.45f, 0.2f, 1};
  if (Has(name, "se0") || Has(name, "_se") || Has(name, "se1")) return Rgba{0.5f, 0.55f, 0.35f, 1};
  if (Has(name, "zol")) return Rgba{0.5f, 0.4f, 0.6f, 1};
  if (Has(name, "tnk") || Has(name, "tank")) return Rgba{0.45f, 0.5f, 0.3f, 1};
  if (Has(name, "splinter")) return Rgba{0.55f, 0.55f, 0.58f, 1};
  return Hsv(F(static_cast<int>(seed % 360)) / 360.0f, 0.3f, 0.6f);
}

void PaintHatchLights(Canvas& c, uint32_t seed, const Rgba& light) {
  for (int k = 0; k < 6; ++k) {
    const uint32_t h = Hash(seed, static_cast<uint32_t>(k), 99);
    const float x = F(static_cast<int>(h % 120)) + 4, y = F(static_cast<int>((h >> 8) % 120)) + 4;
    c.Glow(x, y, 4, light, 1.2f);
  }
}

}  // namespace

void PaintModelSkin(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  const std::string name = Lower(t.file);
  const uint32_t seed = HashText(t.file);
  const Rgba base = FamilyColour(name, seed);
  const Rgba trim = Has(name, "ver2r") ? Rgba{0.85f, 0.15f, 0.12f, 1}
                                       : Hsv(F(static_cast<int>((seed >> 9) % 360)) / 360.0f, 0.7f, 0.85f);
  // Panels: split into blocks of 16 or 32 pixels with a slight shade each.
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const int big = (Hash(seed, static_cast<uint32_t>(x / 32), static_cast<uint32_t>(y / 32)) & 1) != 0;
      const int size = big ? 32 : 16;
      const uint32_t cell = Hash(seed, static_cast<uint32_t>(x / size), static_cast<uint32_t>(y / size) + 1000u);
      float shade = 0.82f + 0.22f * F(static_cast<int>(cell % 16)) / 15.0f;
      const int px = x % size, py = y % size;
      if (px == 0 || py == 0)
        shade = 0.5f;  // seam
      else if (px == 1 || py == 1)
        shade *= 1.18f;  // lit edge
      else if (px == size - 1 || py == size - 1)
        shade *= 0.8f;  // shadowed edge
      Rgba col = Scale(base, shade);
      if ((px == 3 || px == size - 4) && (py == 3 || py == size - 4)) col = Scale(base, 0.55f);  // rivets
      c.Set(x, y, ToArgb(col));
    }
  // Accent stripes in the trim colour.
  const int stripeY = 40 + static_cast<int>(seed % 48);
  c.FillRect(0, stripeY, t.width, 5, ToArgb(trim));
  c.FillRect(0, stripeY + 7, t.width, 2, ToArgb(Scale(trim, 0.7f)));
  const int stripeX = 8 + static_cast<int>((seed >> 5) % 100);
  c.FillRect(stripeX, 0, 3, t.height, ToArgb(Scale(trim, 0.9f)));
  PaintHatchLights(c, seed,
                   Has(name, "player") || Has(name, "ally") ? Rgba{0.4f, 0.8f, 1.0f, 1} : Rgba{1.0f, 0.4f, 0.2f, 1});
}

}  // namespace assetgen
