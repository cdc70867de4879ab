#pragma once
// The render manager: every draw of a frame passes through it, queued during
// the update and drawn in queue order when the frame ends. It also keeps the
// camera in force, so the screen projections live here.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/EngineMath.h"
#include "engine/render/EffectBudget.h"
#include "engine/render/LookRuns.h"
#include "engine/render/RenderQueues.h"
#include "engine/render/RenderStateCache.h"

namespace zet {

// All drawing of a frame passes through this object; the canvas makes one
// per device. Draws queue requests during the update; EndFrame flushes and
// clears them.
class CzetRenderManager {
 public:
  explicit CzetRenderManager(plat::IDirect3DDevice9* device) : cache(device) {}
  CzetRenderManager(const CzetRenderManager&) = delete;
  CzetRenderManager& operator=(const CzetRenderManager&) = delete;

  // Copies the request (header first member of a MeshRequest,
  // BillboardRequest or SpriteRequest, by its kind) and routes it; a blended
  // billboard that changes no pixel is not kept.
  void QueueRequest(const RequestHeader& request);
  // Four back-buffer points; 1 when the outline was added.
  int AddBoxOutline(const int points[4][2]);
  void Flush();
  void Clear();

  // While the frame is drawn smaller than the window, the sprites nearer
  // than kScreenLayerDepth (text, menus, the score display, captions) are
  // kept back from the frame's flush, and DrawScreenLayer draws them over
  // the composed frame at the window's own size, so that text stays sharp.
  // The near opaque ones go in both: in the frame they still hide what lies
  // behind them. Set before Flush; Clear keeps the setting.
  static constexpr float kScreenLayerDepth = 0.5f;
  void KeepScreenLayerApart(bool apart) { screenLayerApart_ = apart; }
  bool ScreenLayerApart() const { return screenLayerApart_; }
  // Far first without depth (the window's target has none to test): an
  // opaque sprite still covers what lies behind it, drawn before it.
  void DrawScreenLayer();
  // How many of the screen layer's sprites (far first) join a frame drawn
  // smaller instead: those, from the farthest, whose every texel still spans
  // a pixel of the frame (nothing is lost); and, while the frame is at its
  // smallest and still costly (largeToo: the effect budget's own switch, on
  // under "auto" at its smallest size), every one up to the nearest that
  // covers at least kLargeScreenSprite of the window (bands, panels, big
  // captions, lens flares), which at the window's size would shade several
  // screens. What is nearer than that, the score display and text over the
  // captions, stays at the window's size; the sprites keep their order.
  struct ScreenLayerFrame {
    float scale = 1.0f;         // the frame's size over the window's
    float windowPixels = 0.0f;  // the window's pixels
    bool largeToo = false;
  };
  static constexpr float kLargeScreenSprite = 1.0f / 16.0f;
  static size_t SpritesForTheFrame(std::span<RequestHeader* const> layer, const ScreenLayerFrame& frame);

  void DrawQueue(std::span<RequestHeader* const> queue);
  void ApplyBlendMode(int32_t kind, int32_t blendMode);
  // The fog colour onto the device, when it differs from the one it holds.
  void SendFogColour(plat::D3DCOLOR colour);
  void DrawMeshRequest(const MeshRequest& request);
  void AppendBillboard(const BillboardRequest& request);
  void AppendSprite(const SpriteRequest& request);
  void FlushBillboardBatch();
  void FlushSpriteBatch();
  void DrawOutlines();

  RenderStateCache cache;
  RenderQueues queues;
  // Judges the frame's marked effects at the flush (the canvas sets it
  // active for each drawn frame).
  EffectBudget effects;

 private:
  // The view times the projection of this flush, when known: a billboard or
  // a mesh wholly outside one side of the view is not drawn, and a blended
  // billboard is cut down to its cell's opaque box for the size it has on the
  // screen.
  plat::Matrix viewProjection_{};
  bool viewKnown_ = false;
  // The pixels the frame is drawn in, for the mip levels a billboard reaches.
  float drawnWidth_ = 800.0f, drawnHeight_ = 600.0f;
  // Draws of one look in the blended queue brought together where the
  // picture stays the same (LookRuns.h).
  bool BillboardBox(const BillboardRequest& request, ScreenBox* box) const;
  // The quad's corners in the world and, unless clip is null, in clip space.
  void PlaceCorners(const BillboardRequest& request, BillboardVertex out[4], float clip[4][4]) const;
  void GroupBlendedLooks(std::vector<RequestHeader*>& queue);
  // The effect budget's verdicts on the 3D queues' marked billboards: faded,
  // halved or left out (back to the pool).
  void ApplyEffectBudget();
  std::vector<EffectCandidate> effectCandidates_;
  std::vector<EffectVerdict> effectVerdicts_;
  std::vector<BillboardRequest*> effectRequests_;
  std::vector<LookItem> lookItems_;
  bool screenLayerApart_ = false;
  bool depthOff_ = false;
  std::vector<RequestHeader*> screenLayer_;
};

// The render manager of the canvas, or null without a device (the canvas
// answers: Canvas.cpp).
CzetRenderManager* GetRenderManager();

// Moves a camera and rebuilds its matrices (an eye level with its target in z
// moves 0.001 along z first); when the camera is the one in force and a
// device exists, the view reaches the device at once.
void SetCamera(CameraView* camera, float eyeX, float eyeY, float eyeZ, float atX, float atY, float atZ, float upX,
               float upY, float upZ);
// The same on the camera in force (nothing without a render manager).
void SetCamera(float eyeX, float eyeY, float eyeZ, float atX, float atY, float atZ, float upX, float upY, float upZ);

// What the screen projections of the canvas need: the camera in force, the
// viewport (the setting size until the first frame has read it) and the
// pixel scales. The identity view without a render manager.
ScreenProjection CurrentScreenProjection();
int ComputeSoundPan(Vector3 point);
void ProjectToScreen(Vector3 point, int* x, int* y);
void ProjectToVirtualScreen(Vector3 point, int* x, int* y);

}  // namespace zet
