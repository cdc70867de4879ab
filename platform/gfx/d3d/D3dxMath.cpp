#include "platform/gfx/d3d/D3dxMath.h"

#include <cmath>

namespace plat {

float Vec3Dot(const Vector3* a, const Vector3* b) { return a->x * b->x + a->y * b->y + a->z * b->z; }

Vector3* Vec3Cross(Vector3* out, const Vector3* a, const Vector3* b) {
  const Vector3 r{a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x};
  *out = r;
  return out;
}

float Vec3Length(const Vector3* v) { return std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z); }

Vector3* Vec3Normalize(Vector3* out, const Vector3* v) {
  const float length = Vec3Length(v);
  if (length == 0.0f) {
    *out = Vector3{0.0f, 0.0f, 0.0f};
    return out;
  }
  const Vector3 r{v->x / length, v->y / length, v->z / length};
  *out = r;
  return out;
}

Vector4* Vec3Transform(Vector4* out, const Vector3* v, const Matrix* m) {
  const auto& a = m->m;
  const Vector4 r{v->x * a[0][0] + v->y * a[1][0] + v->z * a[2][0] + a[3][0],
                  v->x * a[0][1] + v->y * a[1][1] + v->z * a[2][1] + a[3][1],
                  v->x * a[0][2] + v->y * a[1][2] + v->z * a[2][2] + a[3][2],
                  v->x * a[0][3] + v->y * a[1][3] + v->z * a[2][3] + a[3][3]};
  *out = r;
  return out;
}

Vector3* Vec3TransformCoord(Vector3* out, const Vector3* v, const Matrix* m) {
  Vector4 h;
  Vec3Transform(&h, v, m);
  *out = Vector3{h.x / h.w, h.y / h.w, h.z / h.w};
  return out;
}

Matrix* MatrixIdentity(Matrix* out) {
  *out = Matrix{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  return out;
}

Matrix* MatrixMultiply(Matrix* out, const Matrix* a, const Matrix* b) {
  Matrix r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      r.m[i][j] = a->m[i][0] * b->m[0][j] + a->m[i][1] * b->m[1][j] + a->m[i][2] * b->m[2][j] + a->m[i][3] * b->m[3][j];
    }
  }
  *out = r;
  return out;
}

Matrix* MatrixTranspose(Matrix* out, const Matrix* m) {
  Matrix r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) r.m[i][j] = m->m[j][i];
  }
  *out = r;
  return out;
}

Matrix* MatrixScaling(Matrix* out, float sx, float sy, float sz) {
  *out = Matrix{{{sx, 0, 0, 0}, {0, sy, 0, 0}, {0, 0, sz, 0}, {0, 0, 0, 1}}};
  return out;
}

Matrix* MatrixTranslation(Matrix* out, float x, float y, float z) {
  *out = Matrix{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, y, z, 1}}};
  return out;
}

Matrix* MatrixRotationX(Matrix* out, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  *out = Matrix{{{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}}};
  return out;
}

Matrix* MatrixRotationY(Matrix* out, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  *out = Matrix{{{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}}};
  return out;
}

Matrix* MatrixRotationZ(Matrix* out, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  *out = Matrix{{{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  return out;
}

Matrix* MatrixRotationAxis(Matrix* out, const Vector3* axis, float angle) {
  Vector3 n;
  Vec3Normalize(&n, axis);
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const float t = 1.0f - c;
  *out = Matrix{{{t * n.x * n.x + c, t * n.x * n.y + s * n.z, t * n.x * n.z - s * n.y, 0},
                 {t * n.y * n.x - s * n.z, t * n.y * n.y + c, t * n.y * n.z + s * n.x, 0},
                 {t * n.z * n.x + s * n.y, t * n.z * n.y - s * n.x, t * n.z * n.z + c, 0},
                 {0, 0, 0, 1}}};
  return out;
}

Matrix* MatrixRotationYawPitchRoll(Matrix* out, float yaw, float pitch, float roll) {
  Matrix z, x, y;
  MatrixRotationZ(&z, roll);
  MatrixRotationX(&x, pitch);
  MatrixRotationY(&y, yaw);
  MatrixMultiply(out, &z, &x);
  return MatrixMultiply(out, out, &y);
}

Matrix* MatrixLookAtLH(Matrix* out, const Vector3* eye, const Vector3* at, const Vector3* up) {
  Vector3 z{at->x - eye->x, at->y - eye->y, at->z - eye->z};
  Vec3Normalize(&z, &z);
  Vector3 x;
  Vec3Cross(&x, up, &z);
  Vec3Normalize(&x, &x);
  Vector3 y;
  Vec3Cross(&y, &z, &x);
  const Vector3 e = *eye;
  *out = Matrix{{{x.x, y.x, z.x, 0},
                 {x.y, y.y, z.y, 0},
                 {x.z, y.z, z.z, 0},
                 {-Vec3Dot(&x, &e), -Vec3Dot(&y, &e), -Vec3Dot(&z, &e), 1}}};
  return out;
}

Matrix* MatrixPerspectiveFovLH(Matrix* out, float fovY, float aspect, float zn, float zf) {
  const float yScale = 1.0f / std::tan(fovY / 2.0f);
  const float xScale = yScale / aspect;
  const float depth = zf - zn;
  *out = Matrix{{{xScale, 0, 0, 0}, {0, yScale, 0, 0}, {0, 0, zf / depth, 1}, {0, 0, -zn * zf / depth, 0}}};
  return out;
}

Matrix* MatrixRotationQuaternion(Matrix* out, const Quaternion* q) {
  const float x = q->x, y = q->y, z = q->z, w = q->w;
  *out = Matrix{{{1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + z * w), 2.0f * (x * z - y * w), 0},
                 {2.0f * (x * y - z * w), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + x * w), 0},
                 {2.0f * (x * z + y * w), 2.0f * (y * z - x * w), 1.0f - 2.0f * (x * x + y * y), 0},
                 {0, 0, 0, 1}}};
  return out;
}

Quaternion* QuaternionIdentity(Quaternion* out) {
  *out = Quaternion{0, 0, 0, 1};
  return out;
}

float QuaternionDot(const Quaternion* a, const Quaternion* b) {
  return a->x * b->x + a->y * b->y + a->z * b->z + a->w * b->w;
}

Quaternion* QuaternionRotationYawPitchRoll(Quaternion* out, float yaw, float pitch, float roll) {
  const float sy = std::sin(yaw * 0.5f), cy = std::cos(yaw * 0.5f);
  const float sp = std::sin(pitch * 0.5f), cp = std::cos(pitch * 0.5f);
  const float sr = std::sin(roll * 0.5f), cr = std::cos(roll * 0.5f);
  *out = Quaternion{cy * sp * cr + sy * cp * sr, sy * cp * cr - cy * sp * sr, cy * cp * sr - sy * sp * cr,
                    cy * cp * cr + sy * sp * sr};
  return out;
}

Quaternion* QuaternionSlerp(Quaternion* out, const Quaternion* a, const Quaternion* b, float t) {
  float dot = QuaternionDot(a, b);
  float sign = 1.0f;
  if (dot < 0.0f) {
    sign = -1.0f;
    dot = -dot;
  }
  float wa = 1.0f - t;
  float wb = t;
  // Below this the arc is too short for sin(theta) to divide by safely.
  if (1.0f - dot > 0.001f) {
    const float theta = std::acos(dot);
    const float s = std::sin(theta);
    wa = std::sin(wa * theta) / s;
    wb = std::sin(wb * theta) / s;
  }
  wb = wb * sign;
  *out = Quaternion{wa * a->x + wb * b->x, wa * a->y + wb * b->y, wa * a->z + wb * b->z, wa * a->w + wb * b->w};
  return out;
}

}  // namespace plat
