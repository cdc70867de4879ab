#include "tools/assetgen/XWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

using plat::XTexCoord;
using plat::XVector3;

// Shortest text that reads back as the same float, so meshes round-trip exactly.
std::string F(float value) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

XVector3 Sub(const XVector3& a, const XVector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

XVector3 Cross(const XVector3& a, const XVector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const XVector3& a, const XVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

void WriteMaterial(std::string& s, const XWriterMaterial& m, const std::string& name, const char* indent) {
  s += indent;
  s += name.empty() ? "Material {\n" : "Material " + name + " {\n";
  s += std::string(indent) + " " + F(m.diffuse.r) + ";" + F(m.diffuse.g) + ";" + F(m.diffuse.b) + ";" + F(m.diffuse.a) +
       ";;\n";
  s += std::string(indent) + " " + F(m.power) + ";\n";
  s += std::string(indent) + " " + F(m.specular.x) + ";" + F(m.specular.y) + ";" + F(m.specular.z) + ";;\n";
  s += std::string(indent) + " " + F(m.emissive.x) + ";" + F(m.emissive.y) + ";" + F(m.emissive.z) + ";;\n";
  if (!m.textureFileName.empty())
    s += std::string(indent) + " TextureFilename {\n" + indent + "  \"" + m.textureFileName + "\";\n" + indent + " }\n";
  s += std::string(indent) + "}\n";
}

std::string MaterialName(size_t i) { return "Material" + std::to_string(i); }

}  // namespace

uint32_t XWriter::AddMaterial(const XWriterMaterial& material) {
  materials_.push_back(material);
  return static_cast<uint32_t>(materials_.size() - 1);
}

void XWriter::BeginMesh(const std::string& name) {
  meshes_.emplace_back();
  meshes_.back().name = name;
}

void XWriter::BeginMesh(const std::string& name, const std::array<float, 16>& transform) {
  BeginMesh(name);
  meshes_.back().hasFrame = true;
  meshes_.back().transform = transform;
}

XWriter::Mesh& XWriter::Current() {
  if (meshes_.empty()) BeginMesh("Body");
  return meshes_.back();
}

uint32_t XWriter::AddVertex(const XVector3& p, const XTexCoord& t) {
  Mesh& m = Current();
  m.positions.push_back(p);
  m.texCoords.push_back(t);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

void XWriter::AddFace(std::vector<uint32_t> corners, const XVector3& inside, uint32_t material) {
  Mesh& m = Current();
  // The first three corners decide the facing, as they do for the reader's fan.
  const XVector3& p0 = m.positions[corners[0]];
  const XVector3 normal = Cross(Sub(m.positions[corners[1]], p0), Sub(m.positions[corners[2]], p0));
  XVector3 centre{0.0f, 0.0f, 0.0f};
  for (uint32_t c : corners) {
    centre.x += m.positions[c].x / static_cast<float>(corners.size());
    centre.y += m.positions[c].y / static_cast<float>(corners.size());
    centre.z += m.positions[c].z / static_cast<float>(corners.size());
  }
  if (Dot(normal, Sub(centre, inside)) < 0.0f) std::reverse(corners.begin() + 1, corners.end());
  m.faces.push_back(std::move(corners));
  m.faceMaterials.push_back(material);
}

void XWriter::AddFaceFacing(std::vector<uint32_t> corners, const XVector3& facing, uint32_t material) {
  Mesh& m = Current();
  const XVector3& p0 = m.positions[corners[0]];
  const XVector3 normal = Cross(Sub(m.positions[corners[1]], p0), Sub(m.positions[corners[2]], p0));
  if (Dot(normal, facing) < 0.0f) std::reverse(corners.begin() + 1, corners.end());
  m.faces.push_back(std::move(corners));
  m.faceMaterials.push_back(material);
}

void XWriter::AddBox(const XVector3& c, const XVector3& size, uint32_t material) {
  const float hx = size.x / 2, hy = size.y / 2, hz = size.z / 2;
  // Each face: four corners around it, with texture corners in the same order.
  const XVector3 faces[6][4] = {
      {{-hx, hy, -hz}, {hx, hy, -hz}, {hx, -hy, -hz}, {-hx, -hy, -hz}},  // -z
      {{hx, hy, hz}, {-hx, hy, hz}, {-hx, -hy, hz}, {hx, -hy, hz}},      // +z
      {{-hx, hy, hz}, {-hx, hy, -hz}, {-hx, -hy, -hz}, {-hx, -hy, hz}},  // -x
      {{hx, hy, -hz}, {hx, hy, hz}, {hx, -hy, hz}, {hx, -hy, -hz}},      // +x
      {{-hx, hy, hz}, {hx, hy, hz}, {hx, hy, -hz}, {-hx, hy, -hz}},      // +y
      {{-hx, -hy, -hz}, {hx, -hy, -hz}, {hx, -hy, hz}, {-hx, -hy, hz}},  // -y
  };
  const XTexCoord uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const auto& face : faces) {
    std::vector<uint32_t> corners;
    for (int k = 0; k < 4; ++k)
      corners.push_back(AddVertex({c.x + face[k].x, c.y + face[k].y, c.z + face[k].z}, uv[k]));
    AddFace(std::move(corners), c, material);
  }
}

void XWriter::AddWedge(const XVector3& c, const XVector3& size, uint32_t material) {
  const float hx = size.x / 2, hy = size.y / 2, hz = size.z / 2;
  const XVector3 corner[6] = {
      {c.x - hx, c.y - hy, c.z - hz}, {c.x + hx, c.y - hy, c.z - hz},  // bottom back
      {c.x - hx, c.y - hy, c.z + hz}, {c.x + hx, c.y - hy, c.z + hz},  // bottom front
      {c.x - hx, c.y + hy, c.z - hz}, {c.x + hx, c.y + hy, c.z - hz},  // top back
  };
  // The solid's own centroid: the box centre lies on the slope.
  XVector3 inside{0, 0, 0};
  for (const XVector3& p : corner) inside = {inside.x + p.x / 6, inside.y + p.y / 6, inside.z + p.z / 6};
  const std::vector<std::vector<int>> faces = {{0, 1, 3, 2}, {4, 5, 1, 0}, {4, 5, 3, 2}, {0, 4, 2}, {1, 5, 3}};
  const XTexCoord quadUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const XTexCoord triUv[3] = {{0, 1}, {0, 0}, {1, 1}};
  for (const auto& face : faces) {
    std::vector<uint32_t> corners;
    for (size_t k = 0; k < face.size(); ++k)
      corners.push_back(AddVertex(corner[face[k]], face.size() == 4 ? quadUv[k] : triUv[k]));
    AddFace(std::move(corners), inside, material);
  }
}

void XWriter::AddCylinder(const XVector3& c, float radius, float height, uint32_t segments, uint32_t material) {
  segments = std::max(segments, 3u);
  const float hy = height / 2;
  auto angle = [&](uint32_t j) {
    return static_cast<float>(2.0 * std::numbers::pi * static_cast<double>(j) / static_cast<double>(segments));
  };
  // Side: one column more than segments, the seam doubled for the texture.
  const uint32_t top = static_cast<uint32_t>(Current().positions.size());
  for (uint32_t j = 0; j <= segments; ++j) {
    const float a = angle(j % segments);
    const float u = static_cast<float>(j) / static_cast<float>(segments);
    AddVertex({c.x + radius * std::cos(a), c.y + hy, c.z + radius * std::sin(a)}, {u, 0.0f});
    AddVertex({c.x + radius * std::cos(a), c.y - hy, c.z + radius * std::sin(a)}, {u, 1.0f});
  }
  for (uint32_t j = 0; j < segments; ++j) {
    const uint32_t a = top + 2 * j, b = top + 2 * (j + 1);
    AddFace({a, b, b + 1, a + 1}, c, material);
  }
  // Caps: one n-gon each, flat.
  for (float side : {1.0f, -1.0f}) {
    std::vector<uint32_t> corners;
    for (uint32_t j = 0; j < segments; ++j) {
      const float a = angle(j);
      corners.push_back(AddVertex({c.x + radius * std::cos(a), c.y + side * hy, c.z + radius * std::sin(a)},
                                  {0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a)}));
    }
    AddFace(std::move(corners), c, material);
  }
}

void XWriter::AddSphere(const XVector3& c, float radius, uint32_t slices, uint32_t stacks, uint32_t material) {
  slices = std::max(slices, 3u);
  stacks = std::max(stacks, 2u);
  auto ring = [&](uint32_t i, uint32_t j, float u) {
    const double theta = std::numbers::pi * static_cast<double>(i) / static_cast<double>(stacks);
    const double phi = 2.0 * std::numbers::pi * static_cast<double>(j % slices) / static_cast<double>(slices);
    // Exact poles, so that every pole vertex is the same point.
    const float r = (i == 0 || i == stacks) ? 0.0f : static_cast<float>(std::sin(theta));
    const float y = i == 0 ? 1.0f : i == stacks ? -1.0f : static_cast<float>(std::cos(theta));
    return AddVertex({c.x + radius * r * static_cast<float>(std::cos(phi)), c.y + radius * y,
                      c.z + radius * r * static_cast<float>(std::sin(phi))},
                     {u, static_cast<float>(i) / static_cast<float>(stacks)});
  };
  auto u = [&](double j) { return static_cast<float>(j / static_cast<double>(slices)); };
  // A pole vertex per slice, each in the middle of its slice's texture column;
  // the rings in between double their seam vertex for the texture.
  std::vector<uint32_t> top, bottom;
  std::vector<std::vector<uint32_t>> rings(stacks + 1);
  for (uint32_t j = 0; j < slices; ++j) top.push_back(ring(0, j, u(j + 0.5)));
  for (uint32_t i = 1; i < stacks; ++i)
    for (uint32_t j = 0; j <= slices; ++j) rings[i].push_back(ring(i, j, u(j)));
  for (uint32_t j = 0; j < slices; ++j) bottom.push_back(ring(stacks, j, u(j + 0.5)));
  for (uint32_t j = 0; j < slices; ++j) {
    AddFace({top[j], rings[1][j + 1], rings[1][j]}, c, material);
    for (uint32_t i = 1; i + 1 < stacks; ++i)
      AddFace({rings[i][j], rings[i][j + 1], rings[i + 1][j + 1], rings[i + 1][j]}, c, material);
    AddFace({rings[stacks - 1][j], rings[stacks - 1][j + 1], bottom[j]}, c, material);
  }
}

std::string XWriter::Text() const {
  std::string s = "xof 0302txt 0032\n";
  if (!inlineMaterials_)
    for (size_t i = 0; i < materials_.size(); ++i) WriteMaterial(s, materials_[i], MaterialName(i), "");
  for (const Mesh& m : meshes_) {
    std::string in = "";
    if (m.hasFrame) {
      s += "Frame " + m.name + "Frame {\n FrameTransformMatrix {\n  ";
      for (size_t k = 0; k < 16; ++k) s += F(m.transform[k]) + (k == 15 ? ";;\n" : ",");
      s += " }\n";
      in = " ";
    }
    s += in + "Mesh " + m.name + " {\n";
    s += in + " " + std::to_string(m.positions.size()) + ";\n";
    for (size_t i = 0; i < m.positions.size(); ++i) {
      const XVector3& p = m.positions[i];
      s += in + " " + F(p.x) + ";" + F(p.y) + ";" + F(p.z) + (i + 1 == m.positions.size() ? ";;\n" : ";,\n");
    }
    s += in + " " + std::to_string(m.faces.size()) + ";\n";
    for (size_t f = 0; f < m.faces.size(); ++f) {
      s += in + " " + std::to_string(m.faces[f].size()) + ";";
      for (size_t k = 0; k < m.faces[f].size(); ++k)
        s += std::to_string(m.faces[f][k]) + (k + 1 == m.faces[f].size() ? "" : ",");
      s += f + 1 == m.faces.size() ? ";;\n" : ";,\n";
    }
    // Without materials the list is left out and the reader supplies its default.
    if (!materials_.empty()) {
      s += in + " MeshMaterialList {\n";
      s += in + "  " + std::to_string(materials_.size()) + ";\n";
      s += in + "  " + std::to_string(m.faceMaterials.size()) + ";\n";
      for (size_t f = 0; f < m.faceMaterials.size(); ++f)
        s += in + "  " + std::to_string(m.faceMaterials[f]) + (f + 1 == m.faceMaterials.size() ? ";;\n" : ",\n");
      for (size_t i = 0; i < materials_.size(); ++i) {
        if (inlineMaterials_) {
          WriteMaterial(s, materials_[i], "", (in + "  ").c_str());
        } else {
          s += in + "  { " + MaterialName(i) + " }\n";
        }
      }
      s += in + " }\n";
    }
    s += in + " MeshTextureCoords {\n";
    s += in + "  " + std::to_string(m.texCoords.size()) + ";\n";
    for (size_t i = 0; i < m.texCoords.size(); ++i)
      s +=
          in + "  " + F(m.texCoords[i].u) + ";" + F(m.texCoords[i].v) + (i + 1 == m.texCoords.size() ? ";;\n" : ";,\n");
    s += in + " }\n";
    s += in + "}\n";
    if (m.hasFrame) s += "}\n";
  }
  return s;
}

std::vector<uint8_t> XWriter::Bytes() const {
  const std::string s = Text();
  return std::vector<uint8_t>(s.begin(), s.end());
}

}  // namespace assetgen
