#pragma once
// The small maths every game object leans on: float sine and cosine, headings
// in half-turns, turning and aiming vectors, distances, the ease curve, and the
// projection of world points to the screen and to a stereo pan.
//
// Headings: 0 points along +z, 0.5 along +x, 1 along -z, 1.5 along -x, and a
// speed s at heading a moves by s * (sin(a * pi), 0, cos(a * pi)).
#include "platform/gfx/d3d/D3dxMath.h"

namespace zet {

using plat::Matrix;
using plat::Vector3;

// Sine and cosine of a float angle in radians, computed in double and rounded
// once, so every caller gets the same bits on every build.
float SinF(float angle);
float CosF(float angle);

// Heading from a to b in the x-z plane, in half-turns within [0, 2].
float GetDirectionAngle(Vector3 a, Vector3 b);
// The same in the y-z plane (y takes the place of x).
float GetDirectionAngleYZ(Vector3 a, Vector3 b);

// in turned about x by angles.x, then about y by angles.y, then about z by
// angles.z (radians). Returns out.
Vector3* RotateVector(Vector3 angles, Vector3* out, Vector3 in);

float GetDistance(Vector3 a, Vector3 b);
// Integer distance, truncated.
int GetDistance2D(int x1, int y1, int x2, int y2);

// out = normalise(a - b) * speed: the velocity that carries b towards a.
Vector3* GetAimVector(Vector3 a, Vector3 b, Vector3* out, float speed);

// Cosine ease from 0 at t = 0 to 1 at t = 1; t outside [0, 1] counts as 0.
float EaseInOut(float t);

// The 3 x 3 rotation part of m transposed, with no translation: for a
// rotation-and-translation matrix, the inverse of its rotation.
Matrix InverseRotation(const Matrix& m);

// What the screen projections need to know about the camera and the device.
// The projection is done in camera space: X and Y over Z, scaled by the pixel
// scale, so the matrix is the camera's view matrix, not view * projection.
struct ScreenProjection {
  Matrix view;
  float viewportWidth = 800.0f;   // W, back-buffer pixels
  float viewportHeight = 600.0f;  // H
  float pixelScaleX = 0.0f;       // pixels per unit of X / Z
  float pixelScaleY = 0.0f;
  float virtualWidth = 800.0f;  // width of the 600-high virtual screen
  float virtualOffsetX = 0.0f;  // where the 800-wide layout starts inside it
};

// Pixel scales of a projection matrix: the point (1, 1, 1) through the
// projection, times half the screen size.
void ComputePixelScale(const Matrix& projection, float screenWidth, float screenHeight, float* scaleX, float* scaleY);

// Stereo pan for a sound at a world point: 0 at the centre of the screen,
// -2400 and 2400 at the edges of the 800-wide layout, never beyond +-6000.
// A point at or behind the camera still gives a value within that range
// (exactly on the camera plane the centre, 0, when the direction is unknown).
int ComputeSoundPan(Vector3 point, const ScreenProjection& projection);

// Back-buffer pixel of a world point. Coordinates are clamped to
// +-kOffScreenLimit; a point whose position is undefined (at the eye) lands at
// -kOffScreenLimit, off the screen.
constexpr int kOffScreenLimit = 1 << 24;
void ProjectToScreen(Vector3 point, const ScreenProjection& projection, int* x, int* y);
// Position on the 800 x 600 virtual layout.
void ProjectToVirtualScreen(Vector3 point, const ScreenProjection& projection, int* x, int* y);

// One camera: view matrix, the matching billboard matrix (the view's rotation
// turned back, so quads face the viewer) and the three vectors it came from.
struct CameraView {
  Matrix view;
  Matrix billboard;
  Vector3 eye;
  Vector3 lookAt;
  Vector3 up;

  // Eye (0, 5, -5) looking at the origin, up +y.
  void Reset();
  // Stores the vectors and rebuilds both matrices. An eye whose z equals the
  // look-at point's z is moved 0.001 along z first and keeps the move: a
  // camera straight above its target would otherwise look along its own up
  // vector and give a degenerate view.
  void Look(Vector3 eye, Vector3 lookAt, Vector3 up);

 private:
  void Rebuild();
};

}  // namespace zet
