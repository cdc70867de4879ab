/*
 * Turns a billboard draw block into a render request with texture coordinates, vertex colours, a
 * world matrix and a sort depth, then hands it to the render manager. BuildBillboardRequest picks
 * a builder by form; the builder resets the request, fills it from the block, lets a preparation
 * step look up the pattern cell and settle the matrix, and on success writes a matrix back to the
 * block. The render manager's current camera supplies the eye for depth and fading, and the matrix
 * that turns facing quads.
 */
#include "engine/render/RenderBillboard.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Globals.h"
#include "engine/math/EngineMath.h"
#include "engine/render/DrawSink.h"
#include "engine/render/RenderManager.h"
#include "engine/texture/Texture.h"

namespace zet {

using namespace plat;

namespace {

const CameraView* Camera() {
  const CzetRenderManager* manager = GetRenderManager();
  return manager != nullptr ? manager->cache.camera : nullptr;
}

// Without a manager or camera the eye is the origin, so depths are still defined, as distances
// from there.
Vector3 Eye() {
  const CameraView* camera = Camera();
  return camera != nullptr ? camera->eye : Vector3{0.0f, 0.0f, 0.0f};
}

// Null refuses the whole draw: no texture, a negative cell, or an index at or past the cell count.
// The pointer goes into the texture's own cell list, so it is used at once and not kept.
const PatternCell* CellOf(const BillboardRequest& r) {
  const CzetTexture* t = r.header.texture;
  if (t == nullptr || r.patternCell < 0 || static_cast<size_t>(r.patternCell) >= t->cells.size()) return nullptr;
  return &t->cells[static_cast<size_t>(r.patternCell)];
}

// The order is left top, right top, right bottom, left bottom. The corner positions must go round
// the quad the same way, or the picture is twisted.
void CopyCellCorners(const PatternCell& c, BillboardRequest& r) {
  const float uv[4][2] = {{c.leftTopU, c.leftTopV},
                          {c.rightTopU, c.rightTopV},
                          {c.rightBottomU, c.rightBottomV},
                          {c.leftBottomU, c.leftBottomV}};
  for (int i = 0; i < 4; ++i) {
    r.vertices[i].u = uv[i][0];
    r.vertices[i].v = uv[i][1];
  }
}

void SetDepth(BillboardRequest& r) { r.header.depth = GetDistance({r.x, r.y, r.z}, Eye()); }

Matrix RotationXYZ(float x, float y, float z) {
  Matrix r, step;
  MatrixRotationX(&r, x);
  MatrixMultiply(&r, &r, MatrixRotationY(&step, y));
  MatrixMultiply(&r, &r, MatrixRotationZ(&step, z));
  return r;
}

// Must run before anything else is written to the request, because it resets all of it. Specular
// starts off; BuildCornerQuad may turn it on afterwards.
void StartRequest(const BillboardDrawBlock& b, BillboardRequest& r) {
  r = BillboardRequest{};
  r.header.texture = b.texture;
  r.header.kind = 2;
  r.header.blendMode = b.blendMode;
  r.header.fog = b.fog;
  r.header.cull = 0;
  r.header.specular = 0;
  r.header.textureFactor = 0;
  r.patternCell = b.patternCell;
  r.colour1 = PackColour(b.colour1[0], b.colour1[1], b.colour1[2], b.colour1[3]);
  r.colour2 = PackColour(b.colour2[0], b.colour2[1], b.colour2[2], b.colour2[3]);
}

// Kinds 1, 2 and 3 take the block's corner points and both colours.
void CornerVertices(const BillboardDrawBlock& b, BillboardRequest& r) {
  for (int i = 0; i < 4; ++i) {
    BillboardVertex& v = r.vertices[i];
    v.x = b.corners[i][0];
    v.y = b.corners[i][1];
    v.z = b.corners[i][2];
    v.diffuse = r.colour1;
    v.specular = r.colour2;
  }
}

// Returns 1 even when the block is invisible or the frame skips drawing, so callers cannot tell
// queued from built. The header must be that of a full BillboardRequest: the manager casts it back
// and copies the whole record, which is why a request on the caller's stack is enough.
int Queue(const BillboardDrawBlock& b, const BillboardRequest& r) {
  if (b.visible != 0 && gSkipDraw == 0) {
    if (CzetRenderManager* manager = GetRenderManager()) manager->QueueRequest(r.header);
  }
  return 1;
}

// Position, rotations, scale and roll, as the block holds them.
void CopyPlacement(const BillboardDrawBlock& b, BillboardRequest& r) {
  r.x = b.x;
  r.y = b.y;
  r.z = b.z;
  r.rotationX = b.rotationX;
  r.rotationY = b.rotationY;
  r.rotationZ = b.rotationZ;
  r.scaleX = b.scaleX;
  r.scaleY = b.scaleY;
  r.roll = b.roll;
}

uint32_t ScaledColour(uint32_t argb, float w) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const auto channel = static_cast<float>((argb >> shift) & 0xFFu);
    out |= static_cast<uint32_t>(channel * w + 0.5f) << shift;
  }
  return out;
}

// A gradient quad is a piece of a shock-wave ring and lies in the ring's
// plane. Where the eye sees that plane near its edge the ring's band is
// squeezed across into a few pixels: a ring standing upright under a camera
// above it drew its lower half as one hard bright line across the screen.
// Each corner fades as the plane turns edge-on to the eye there (a ring
// facing the camera keeps all of its light).
constexpr float kEdgeOn = 0.15f, kFaceOn = 0.65f;

// Scales v to length 1; false, v kept, when it has no finite length (a
// quad with no plane, or one under a world matrix that sends it nowhere).
bool Normalised(Vector3& v) {
  // Written as a negated comparison so that a NaN length is rejected too.
  const float length = Vec3Length(&v);
  if (!(length > 0.0f) || !std::isfinite(length)) return false;
  Vec3Normalize(&v, &v);
  return true;
}

// Needs the final world matrix and the vertex colours in place, as it works on world positions and
// dims both colours of each vertex.
void FadeEdgeOn(BillboardRequest& r) {
  Vector3 at[4];
  for (int i = 0; i < 4; ++i) {
    const Vector3 local{r.vertices[i].x, r.vertices[i].y, r.vertices[i].z};
    Vec3TransformCoord(&at[i], &local, &r.world);
  }
  // Corners 2 and 3 meet at the centre while the ring is a disc.
  const Vector3 across{at[1].x - at[0].x, at[1].y - at[0].y, at[1].z - at[0].z};
  const Vector3 inward{at[3].x - at[0].x, at[3].y - at[0].y, at[3].z - at[0].z};
  Vector3 normal;
  Vec3Cross(&normal, &across, &inward);
  if (!Normalised(normal)) return;  // keeps its colours
  const Vector3 eye = Eye();
  for (int i = 0; i < 4; ++i) {
    Vector3 toEye{eye.x - at[i].x, eye.y - at[i].y, eye.z - at[i].z};
    if (!Normalised(toEye)) continue;
    // The cosine between normal and eye direction, without its sign, so both faces of the ring
    // fade alike. At 0.4, t = 0.25 / 0.5 = 0.5 and w = 0.25 * 2 = 0.5; at 0.15 or less the corner
    // is black, at 0.65 or more unchanged.
    const float facing = std::fabs(Vec3Dot(&normal, &toEye));
    const float t = std::clamp((facing - kEdgeOn) / (kFaceOn - kEdgeOn), 0.0f, 1.0f);
    const float w = t * t * (3.0f - 2.0f * t);
    r.vertices[i].diffuse = ScaledColour(r.vertices[i].diffuse, w);
    r.vertices[i].specular = ScaledColour(r.vertices[i].specular, w);
  }
}

// Without gradient the corners are world points, and the block's matrix becomes the identity even
// if the draw is then refused. With gradient the block's matrix places them and is left as it was.
int BuildCornerQuad(BillboardDrawBlock& b, BillboardRequest& r, bool gradient) {
  StartRequest(b, r);
  r.header.specular =
      (b.colour2[0] != 0.0f || b.colour2[1] != 0.0f || b.colour2[2] != 0.0f || b.colour2[3] != 0.0f) ? 1 : 0;
  CornerVertices(b, r);
  r.x = (b.corners[0][0] + b.corners[1][0] + b.corners[2][0] + b.corners[3][0]) / 4.0f;
  r.y = (b.corners[0][1] + b.corners[1][1] + b.corners[2][1] + b.corners[3][1]) / 4.0f;
  r.z = (b.corners[0][2] + b.corners[1][2] + b.corners[2][2] + b.corners[3][2]) / 4.0f;
  if (gradient) {
    r.givenMatrix = 1;
    r.world = b.world;
  } else {
    MatrixIdentity(&b.world);
    r.givenMatrix = 0;
  }
  if (PrepareBillboardQuad(r) == 0) return 0;
  // Has to follow PrepareBillboardQuad, which writes the depth from the corners' mean and would
  // overwrite this one.
  if (b.sortAtPoint != 0) r.header.depth = GetDistance({b.sortPoint[0], b.sortPoint[1], b.sortPoint[2]}, Eye());
  if (gradient) FadeEdgeOn(r);
  b.world = r.own;
  return 1;
}

int BuildPlacedQuad(BillboardDrawBlock& b, BillboardRequest& r) {
  StartRequest(b, r);
  CornerVertices(b, r);
  CopyPlacement(b, r);
  r.quadYaw = b.quadYaw;
  r.quadPitch = b.quadPitch;
  r.quadRoll = b.quadRoll;
  r.quadScale = b.quadScale;
  r.givenMatrix = 0;
  if (PrepareBillboardQuadPlaced(r) == 0) return 0;
  b.world = r.world;
  return 1;
}

// In a parent, the block's matrix is the parent's on entry and the finished quad's on return. Set
// the parent matrix again before drawing the same block once more, or the facing turn is applied
// twice.
int BuildFacing(BillboardDrawBlock& b, BillboardRequest& r, bool inParent) {
  StartRequest(b, r);
  CopyPlacement(b, r);
  r.givenMatrix = inParent ? 1 : 0;
  if (inParent) r.world = b.world;
  if (BuildFacingBillboard(r) == 0) return 0;
  b.world = r.world;
  return 1;
}

}  // namespace

int PrepareBillboardQuad(BillboardRequest& r) {
  const PatternCell* cell = CellOf(r);
  if (cell == nullptr) return 0;
  CopyCellCorners(*cell, r);
  if (r.givenMatrix != 1) MatrixIdentity(&r.world);
  r.own = r.world;
  SetDepth(r);
  return 1;
}

// The corners stay in the quad's own space; the matrix scales them, turns them, then moves them to
// x, y, z. A nonzero givenMatrix keeps the world matrix already in the request.
int PrepareBillboardQuadPlaced(BillboardRequest& r) {
  const PatternCell* cell = CellOf(r);
  if (cell == nullptr) return 0;
  CopyCellCorners(*cell, r);
  if (r.givenMatrix == 0) {
    Matrix s, rotation, t;
    MatrixScaling(&s, r.quadScale, r.quadScale, r.quadScale);
    MatrixRotationYawPitchRoll(&rotation, r.quadYaw, r.quadPitch, r.quadRoll);
    MatrixTranslation(&t, r.x, r.y, r.z);
    MatrixMultiply(&r.world, &s, &rotation);
    MatrixMultiply(&r.world, &r.world, &t);
  }
  r.own = r.world;
  SetDepth(r);
  return 1;
}

int BuildFacingBillboard(BillboardRequest& r) {
  const PatternCell* cell = CellOf(r);
  if (cell == nullptr) return 0;
  // A cell of 64 pixels at scale 1 is one world unit across.
  const float hx = r.scaleX * static_cast<float>(cell->width) / 128.0f;
  const float hy = r.scaleY * static_cast<float>(cell->height) / 128.0f;
  // A cell of 128 by 32 pixels at scale 2 has hx = 2 and hy = 0.5, a quad 4 units wide and 1 high,
  // centred on its own origin.
  const float local[4][2] = {{-hx, hy}, {hx, hy}, {hx, -hy}, {-hx, -hy}};
  for (int i = 0; i < 4; ++i) {
    BillboardVertex& v = r.vertices[i];
    v.x = local[i][0];
    v.y = local[i][1];
    v.z = 0.0f;
    v.diffuse = r.colour1;
    v.specular = r.colour2;
  }
  CopyCellCorners(*cell, r);

  const Vector3 eye = Eye();
  Matrix roll;
  const bool rolled = r.roll != 0.0f;
  if (rolled) {
    // The roll turns about the line from the quad to the eye, so it spins the picture without
    // tilting it away. Roll counts half turns: 0.5 is about a quarter turn.
    Vector3 axis{eye.x - r.x, eye.y - r.y, eye.z - r.z};
    Vec3Normalize(&axis, &axis);
    MatrixRotationAxis(&roll, &axis, r.roll * 3.141539f);
  }
  const CameraView* camera = Camera();
  Matrix facing;
  if (camera != nullptr) {
    facing = camera->billboard;
  } else {
    MatrixIdentity(&facing);
  }

  // Here x, y and z do not move the quad; the given matrix does. They still set the roll axis and
  // the depth, so they should match where that matrix puts it.
  if (r.givenMatrix == 1) {
    const Matrix given = r.world;
    if (rolled) {
      MatrixMultiply(&r.world, &facing, &roll);
      MatrixMultiply(&r.world, &r.world, &given);
    } else {
      MatrixMultiply(&r.world, &facing, &given);
    }
    r.own = given;
  } else {
    Matrix t;
    MatrixTranslation(&t, r.x, r.y, r.z);
    const Matrix rotation = RotationXYZ(r.rotationX, r.rotationY, r.rotationZ);
    MatrixMultiply(&r.own, &rotation, &t);
    // The block's rotation comes after the facing turn when there is a roll, and before it when
    // there is none. The two orders agree when that rotation is zero; otherwise they give
    // different orientations.
    if (rolled) {
      MatrixMultiply(&r.world, &facing, &roll);
      MatrixMultiply(&r.world, &r.world, &r.own);
    } else {
      MatrixMultiply(&r.world, &rotation, &facing);
      MatrixMultiply(&r.world, &r.world, &t);
    }
  }
  SetDepth(r);
  return 1;
}

int BuildBillboardRequest(BillboardForm form, BillboardDrawBlock& b, BillboardRequest& r) {
  switch (form) {
    case BillboardForm::kFacing:
      return BuildFacing(b, r, false);
    case BillboardForm::kFacingInParent:
      return BuildFacing(b, r, true);
    case BillboardForm::kRotated:
      return BuildCornerQuad(b, r, false);
    case BillboardForm::kGradientQuad:
      return BuildCornerQuad(b, r, true);
    case BillboardForm::kQuad:
      return BuildPlacedQuad(b, r);
  }
  // Reached only by a value that is none of the forms above, which is refused like a missing
  // texture.
  return 0;
}

namespace {

int DrawForm(BillboardForm form, BillboardDrawBlock& b) {
  BillboardRequest r;
  if (BuildBillboardRequest(form, b, r) == 0) return 0;
  return Queue(b, r);
}

}  // namespace

int DrawEffectBillboard(BillboardForm form, BillboardDrawBlock& b, EffectLook look, int32_t age) {
  BillboardRequest r;
  if (BuildBillboardRequest(form, b, r) == 0) return 0;
  // Set after the build, which would reset them. The manager's effect budget reads both, and may
  // shrink, fade or drop the queued copy.
  r.effectLook = static_cast<int32_t>(look);
  r.effectAge = age;
  return Queue(b, r);
}

int DrawBillboard(BillboardDrawBlock& b) { return DrawForm(BillboardForm::kFacing, b); }
int DrawBillboardInParent(BillboardDrawBlock& b) { return DrawForm(BillboardForm::kFacingInParent, b); }
int DrawBillboardRotated(BillboardDrawBlock& b) { return DrawForm(BillboardForm::kRotated, b); }
int DrawBillboardGradientQuad(BillboardDrawBlock& b) { return DrawForm(BillboardForm::kGradientQuad, b); }
int DrawBillboardQuad(BillboardDrawBlock& b) { return DrawForm(BillboardForm::kQuad, b); }

}  // namespace zet
