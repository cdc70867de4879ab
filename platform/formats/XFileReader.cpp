#include "platform/formats/XFileReader.h"

#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string_view>

namespace plat {
namespace {

// Deeper nesting than this is not a mesh anyone exported; refusing it keeps a
// hostile "{{{{..." from exhausting the stack.
constexpr int kMaxDepth = 64;

enum class Tok { End, Name, Number, String, Guid, LBrace, RBrace, Separator, Bad };

struct Token {
  Tok kind = Tok::End;
  std::string_view text;
};

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Exporters put dots and dashes in names ("Material.001").
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c) || c == '.' || c == '-'; }

bool IsHighByte(char c) { return static_cast<unsigned char>(c) >= 0x80; }
bool IsShiftJisLead(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 0x81 && u <= 0x9F) || (u >= 0xE0 && u <= 0xFC);
}
bool IsShiftJisTrail(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 0x40 && u <= 0x7E) || (u >= 0x80 && u <= 0xFC);
}

class Lexer {
 public:
  Lexer(const char* begin, const char* end) : p_(begin), end_(end) {}

  Token Next() {
    SkipSpaceAndComments();
    if (p_ >= end_) return {Tok::End, {}};
    const char* start = p_;
    const char c = *p_;
    if (c == '{') return Single(Tok::LBrace);
    if (c == '}') return Single(Tok::RBrace);
    if (c == ',' || c == ';') return Single(Tok::Separator);
    if (c == '"') {
      ++p_;
      while (p_ < end_ && *p_ != '"') ++p_;
      if (p_ >= end_) return {Tok::Bad, {}};
      ++p_;
      return {Tok::String, std::string_view(start + 1, static_cast<size_t>(p_ - start - 2))};
    }
    if (c == '<') {
      while (p_ < end_ && *p_ != '>') ++p_;
      if (p_ >= end_) return {Tok::Bad, {}};
      ++p_;
      return {Tok::Guid, std::string_view(start, static_cast<size_t>(p_ - start))};
    }
    if (IsNameStart(c) || IsHighByte(c)) {
      while (p_ < end_ && (IsNameChar(*p_) || IsHighByte(*p_))) {
        // Names written by Japanese tools are Shift-JIS, whose second bytes
        // include '{' and '}': a lead byte takes its partner along.
        if (IsShiftJisLead(*p_) && p_ + 1 < end_ && IsShiftJisTrail(p_[1])) ++p_;
        ++p_;
      }
      return {Tok::Name, std::string_view(start, static_cast<size_t>(p_ - start))};
    }
    if (IsDigit(c) || c == '-' || c == '+' || c == '.') {
      ++p_;
      while (p_ < end_ && (IsDigit(*p_) || *p_ == '.' || *p_ == 'e' || *p_ == 'E' ||
                           ((*p_ == '-' || *p_ == '+') && (p_[-1] == 'e' || p_[-1] == 'E'))))
        ++p_;
      return {Tok::Number, std::string_view(start, static_cast<size_t>(p_ - start))};
    }
    ++p_;
    return {Tok::Bad, std::string_view(start, 1)};
  }

  // Skips a template body up to its closing brace; braces do not occur in any
  // other form inside one.
  bool SkipBraces() {
    int depth = 0;
    for (; p_ < end_; ++p_) {
      if (*p_ == '{') ++depth;
      if (*p_ == '}' && --depth == 0) {
        ++p_;
        return true;
      }
    }
    return false;
  }

 private:
  Token Single(Tok kind) {
    ++p_;
    return {kind, std::string_view(p_ - 1, 1)};
  }

  void SkipSpaceAndComments() {
    while (p_ < end_) {
      const char c = *p_;
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
        ++p_;
      } else if (c == '#' || (c == '/' && p_ + 1 < end_ && p_[1] == '/')) {
        while (p_ < end_ && *p_ != '\n') ++p_;
      } else {
        return;
      }
    }
  }

  const char* p_;
  const char* end_;
};

// One data object of the file, or a reference to a named one (type empty).
struct Node {
  std::string_view type;
  std::string_view name;
  std::vector<Token> values;  // numbers and strings in order
  std::vector<Node> children;
  bool IsReference() const { return type.empty(); }
};

class Parser {
 public:
  Parser(const char* begin, const char* end) : lex_(begin, end) {}

  bool ParseFile(std::vector<Node>& top, std::string& why) {
    for (;;) {
      Token t = lex_.Next();
      if (t.kind == Tok::End) return true;
      if (t.kind == Tok::Separator) continue;
      if (t.kind == Tok::Name && t.text == "template") {
        const Token name = lex_.Next();
        if (name.kind != Tok::Name || !lex_.SkipBraces()) return Fail(why, "broken template definition");
        types_.insert(name.text);
        continue;
      }
      if (t.kind != Tok::Name) return Fail(why, "expected a data object at the top level");
      Node node;
      if (!ParseObjectAfterType(t, node, 0, why)) return false;
      top.push_back(std::move(node));
    }
  }

 private:
  static bool Fail(std::string& why, const char* text) {
    why = text;
    return false;
  }

  // type has been read; reads the optional name, the brace and the body.
  bool ParseObjectAfterType(const Token& type, Node& node, int depth, std::string& why) {
    node.type = type.text;
    Token t = lex_.Next();
    if (t.kind == Tok::Name) {
      node.name = t.text;
      names_.insert(t.text);
      t = lex_.Next();
    }
    if (t.kind != Tok::LBrace) return Fail(why, "expected '{' after a data object's type");
    return ParseBody(node, depth + 1, why);
  }

  bool ParseBody(Node& node, int depth, std::string& why) {
    if (depth > kMaxDepth) return Fail(why, "data objects nested too deeply");
    for (;;) {
      Token t = lex_.Next();
      switch (t.kind) {
        case Tok::RBrace:
          return true;
        case Tok::Separator:
        case Tok::Guid:  // the object's own class id
          break;
        case Tok::Number:
        case Tok::String:
          node.values.push_back(t);
          break;
        case Tok::LBrace: {  // "{ Name }" or "{ Name <guid> }" or "{ <guid> }"
          Node ref;
          for (;;) {
            Token r = lex_.Next();
            if (r.kind == Tok::RBrace) break;
            if (r.kind == Tok::Name && ref.name.empty()) {
              ref.name = r.text;
            } else if (r.kind != Tok::Guid) {
              return Fail(why, "broken reference");
            }
          }
          node.children.push_back(std::move(ref));
          break;
        }
        case Tok::Name: {
          // "Type {", "Type Name {" or a bare reference "Name". The text alone
          // cannot always tell ("Red { Blue }" may be two references), so
          // known types are objects, names defined earlier are references and
          // only the rest is decided by what follows.
          bool isObject;
          if (types_.count(t.text) != 0) {
            isObject = true;
          } else if (names_.count(t.text) != 0) {
            isObject = false;
          } else {
            Lexer save = lex_;
            Token t2 = lex_.Next();
            isObject = t2.kind == Tok::LBrace;
            if (t2.kind == Tok::Name) isObject = lex_.Next().kind == Tok::LBrace;
            lex_ = save;
          }
          if (isObject) {
            Node child;
            if (!ParseObjectAfterType(t, child, depth, why)) return false;
            node.children.push_back(std::move(child));
          } else {
            Node ref;
            ref.name = t.text;
            node.children.push_back(std::move(ref));
          }
          break;
        }
        case Tok::End:
          return Fail(why, "file ends inside a data object");
        case Tok::Bad:
          return Fail(why, "unexpected character");
      }
    }
  }

  Lexer lex_;
  std::set<std::string_view> types_ = {"Header",
                                       "Material",
                                       "TextureFilename",
                                       "Mesh",
                                       "MeshNormals",
                                       "MeshVertexColors",
                                       "MeshTextureCoords",
                                       "MeshMaterialList",
                                       "MeshFace",
                                       "MeshFaceWraps",
                                       "Frame",
                                       "FrameTransformMatrix",
                                       "Animation",
                                       "AnimationSet",
                                       "AnimationKey",
                                       "AnimationOptions",
                                       "AnimTicksPerSecond",
                                       "VertexDuplicationIndices",
                                       "XSkinMeshHeader",
                                       "SkinWeights",
                                       "FVFData",
                                       "DeclData",
                                       "EffectInstance",
                                       "EffectParamString",
                                       "EffectParamDWord",
                                       "EffectParamFloats"};
  std::set<std::string_view> names_;
};

// Reads the values of one data object in order.
class ValueCursor {
 public:
  explicit ValueCursor(const Node& node) : v_(node.values) {}

  size_t Remaining() const { return v_.size() - at_; }

  bool Count(uint32_t& out) {
    if (at_ >= v_.size() || v_[at_].kind != Tok::Number) return false;
    const std::string_view s = v_[at_++].text;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
  }

  bool Float(float& out) {
    if (at_ >= v_.size() || v_[at_].kind != Tok::Number) return false;
    std::string_view s = v_[at_++].text;
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
  }

  bool Floats(float* out, size_t n) {
    for (size_t i = 0; i < n; ++i)
      if (!Float(out[i])) return false;
    return true;
  }

  bool String(std::string_view& out) {
    if (at_ >= v_.size() || v_[at_].kind != Tok::String) return false;
    out = v_[at_++].text;
    return true;
  }

 private:
  const std::vector<Token>& v_;
  size_t at_ = 0;
};

struct FrameMatrix {
  float m[4][4];
};

FrameMatrix Identity() {
  FrameMatrix r{};
  for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
  return r;
}

// Row vectors: a * b applies a first.
FrameMatrix Multiply(const FrameMatrix& a, const FrameMatrix& b) {
  FrameMatrix r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
      r.m[i][j] = s;
    }
  return r;
}

XVector3 TransformCoord(const XVector3& v, const FrameMatrix& m) {
  const float x = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0];
  const float y = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1];
  const float z = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2];
  const float w = v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + m.m[3][3];
  if (w == 1.0f || w == 0.0f) return {x, y, z};
  return {x / w, y / w, z / w};
}

class Builder {
 public:
  Builder(const std::vector<Node>& top, XFileMesh& out) : out_(out) {
    // Named materials may be defined anywhere; the first definition wins.
    for (const Node& n : top) CollectMaterials(n);
  }

  bool Build(const std::vector<Node>& top, std::string& why) {
    const FrameMatrix identity = Identity();
    for (const Node& n : top) {
      if (n.type == "Mesh" && !AddMesh(n, identity, why)) return false;
      if (n.type == "Frame" && !AddFrame(n, identity, 0, why)) return false;
    }
    if (!sawMesh_) return Fail(why, "no Mesh object");
    if (out_.indices.empty()) return Fail(why, "the meshes hold no faces");
    return true;
  }

 private:
  static bool Fail(std::string& why, const char* text) {
    why = text;
    return false;
  }

  void CollectMaterials(const Node& n) {
    if (n.type == "Material" && !n.name.empty()) named_.emplace(n.name, &n);
    for (const Node& c : n.children) CollectMaterials(c);
  }

  bool AddFrame(const Node& frame, const FrameMatrix& parent, int depth, std::string& why) {
    if (depth > kMaxDepth) return Fail(why, "frames nested too deeply");
    FrameMatrix world = parent;
    for (const Node& c : frame.children) {
      if (c.type != "FrameTransformMatrix") continue;
      ValueCursor v(c);
      FrameMatrix local;
      if (!v.Floats(&local.m[0][0], 16)) return Fail(why, "broken FrameTransformMatrix");
      world = Multiply(local, parent);
      break;
    }
    for (const Node& c : frame.children) {
      if (c.type == "Mesh" && !AddMesh(c, world, why)) return false;
      if (c.type == "Frame" && !AddFrame(c, world, depth + 1, why)) return false;
    }
    return true;
  }

  bool ReadMaterial(const Node& n, XMaterial& m, std::string& why) {
    ValueCursor v(n);
    float f[11];
    if (!v.Floats(f, 11)) return Fail(why, "broken Material");
    m.diffuse = {f[0], f[1], f[2], f[3]};
    m.power = f[4];
    m.specular = {f[5], f[6], f[7], 1.0f};
    m.emissive = {f[8], f[9], f[10], 1.0f};
    m.textureFileName.clear();
    for (const Node& c : n.children) {
      std::string_view name;
      ValueCursor cv(c);
      if (c.type == "TextureFilename" && cv.String(name)) m.textureFileName.assign(name);
    }
    return true;
  }

  bool AddMesh(const Node& mesh, const FrameMatrix& world, std::string& why) {
    sawMesh_ = true;
    ValueCursor v(mesh);
    uint32_t nVertices = 0;
    if (!v.Count(nVertices)) return Fail(why, "broken vertex count");
    const size_t base = out_.positions.size();
    if (nVertices > kXMaxVertices - base) return Fail(why, "more vertices than 16-bit indices can reach");
    if (v.Remaining() < size_t{nVertices} * 3) return Fail(why, "fewer vertices than the count says");
    std::vector<XVector3> positions(nVertices);
    for (XVector3& p : positions) {
      if (!v.Floats(&p.x, 1) || !v.Floats(&p.y, 1) || !v.Floats(&p.z, 1)) return Fail(why, "broken vertex");
      p = TransformCoord(p, world);
    }

    uint32_t nFaces = 0;
    if (!v.Count(nFaces)) return Fail(why, "broken face count");
    // A face takes at least four values (its size and three indices).
    if (v.Remaining() / 4 < nFaces) return Fail(why, "fewer faces than the count says");
    std::vector<uint16_t> indices;
    std::vector<uint32_t> triangleFace;  // the file's face of each triangle
    indices.reserve(size_t{nFaces} * 3);
    triangleFace.reserve(nFaces);
    std::vector<uint16_t> corners;
    for (uint32_t f = 0; f < nFaces; ++f) {
      uint32_t n = 0;
      if (!v.Count(n)) return Fail(why, "broken face");
      if (n < 3) return Fail(why, "a face with fewer than three corners");
      if (v.Remaining() < n) return Fail(why, "fewer face indices than the face says");
      corners.clear();
      for (uint32_t k = 0; k < n; ++k) {
        uint32_t index = 0;
        if (!v.Count(index)) return Fail(why, "broken face index");
        if (index >= nVertices) return Fail(why, "face index out of range");
        corners.push_back(static_cast<uint16_t>(base + index));
      }
      for (uint32_t k = 1; k + 1 < n; ++k) {
        indices.insert(indices.end(), {corners[0], corners[k], corners[k + 1]});
        triangleFace.push_back(f);
      }
    }

    std::vector<XTexCoord> texCoords(nVertices, XTexCoord{0.0f, 0.0f});
    std::vector<uint32_t> faceMaterial(nFaces, 0);
    std::vector<XMaterial> materials;
    bool sawMaterialList = false;
    for (const Node& c : mesh.children) {
      if (c.type == "MeshTextureCoords") {
        ValueCursor tv(c);
        uint32_t n = 0;
        if (!tv.Count(n) || n != nVertices) return Fail(why, "texture coordinate count differs from the vertex count");
        for (XTexCoord& t : texCoords)
          if (!tv.Float(t.u) || !tv.Float(t.v)) return Fail(why, "broken texture coordinates");
      } else if (c.type == "MeshMaterialList" && !sawMaterialList) {
        sawMaterialList = true;
        if (!ReadMaterialList(c, nFaces, faceMaterial, materials, why)) return false;
      }
    }
    // An empty list is treated like none, so that every face has a material.
    if (materials.empty()) materials.push_back(DefaultXMaterial());

    const uint32_t materialBase = static_cast<uint32_t>(out_.materials.size());
    out_.positions.insert(out_.positions.end(), positions.begin(), positions.end());
    out_.texCoords.insert(out_.texCoords.end(), texCoords.begin(), texCoords.end());
    out_.indices.insert(out_.indices.end(), indices.begin(), indices.end());
    for (uint32_t face : triangleFace) out_.faceMaterials.push_back(materialBase + faceMaterial[face]);
    for (XMaterial& m : materials) out_.materials.push_back(std::move(m));
    return true;
  }

  bool ReadMaterialList(const Node& list, uint32_t nFaces, std::vector<uint32_t>& faceMaterial,
                        std::vector<XMaterial>& materials, std::string& why) {
    ValueCursor v(list);
    uint32_t nMaterials = 0, nIndices = 0;
    if (!v.Count(nMaterials) || !v.Count(nIndices)) return Fail(why, "broken MeshMaterialList");
    if (v.Remaining() < nIndices) return Fail(why, "fewer material indices than the count says");
    uint32_t last = 0;
    for (uint32_t i = 0; i < nIndices; ++i) {
      uint32_t index = 0;
      if (!v.Count(index)) return Fail(why, "broken material index");
      if (index >= nMaterials) return Fail(why, "material index out of range");
      if (i < nFaces) faceMaterial[i] = index;
      last = index;
    }
    // A short list (often a single entry) covers the remaining faces with its
    // last index.
    for (uint32_t i = nIndices; i < nFaces; ++i) faceMaterial[i] = last;

    if (list.children.size() < nMaterials) return Fail(why, "fewer materials than the list says");
    for (uint32_t i = 0; i < nMaterials; ++i) {
      const Node& c = list.children[i];
      const Node* source = &c;
      if (c.IsReference()) {
        const auto it = named_.find(c.name);
        if (it == named_.end()) return Fail(why, "reference to an unknown material");
        source = it->second;
      } else if (c.type != "Material") {
        return Fail(why, "MeshMaterialList holds something other than materials");
      }
      XMaterial m;
      if (!ReadMaterial(*source, m, why)) return false;
      materials.push_back(std::move(m));
    }
    return true;
  }

  XFileMesh& out_;
  std::map<std::string_view, const Node*> named_;
  bool sawMesh_ = false;
};

bool CheckHeader(const uint8_t* data, size_t size, std::string& why) {
  // "xof " + 4-digit version + 4-character format + float size.
  if (size < 16 || std::memcmp(data, "xof ", 4) != 0) {
    why = "not a DirectX file";
    return false;
  }
  const std::string_view format(reinterpret_cast<const char*>(data) + 8, 4);
  if (format != "txt ") {
    why = format == "bin " || format == "tzip" || format == "bzip" ? "binary and compressed files are not supported"
                                                                   : "unknown file format";
    return false;
  }
  const std::string_view floatSize(reinterpret_cast<const char*>(data) + 12, 4);
  if (floatSize != "0032" && floatSize != "0064") {
    why = "unknown float size";
    return false;
  }
  return true;
}

}  // namespace

XMaterial DefaultXMaterial() {
  XMaterial m;
  m.diffuse = {0.5f, 0.5f, 0.5f, 1.0f};
  m.power = 0.0f;
  m.specular = {0.5f, 0.5f, 0.5f, 1.0f};
  m.emissive = {0.0f, 0.0f, 0.0f, 1.0f};
  return m;
}

bool ReadXFile(const uint8_t* data, size_t size, XFileMesh& out, std::string* why) {
  out = XFileMesh{};
  std::string reason;
  bool ok = data != nullptr && CheckHeader(data, size, reason);
  if (data == nullptr) reason = "no data";
  if (ok) {
    const char* text = reinterpret_cast<const char*>(data);
    std::vector<Node> top;
    Parser parser(text + 16, text + size);
    ok = parser.ParseFile(top, reason);
    if (ok) {
      Builder builder(top, out);
      ok = builder.Build(top, reason);
    }
  }
  if (!ok) {
    out = XFileMesh{};
    if (why) *why = reason;
  }
  return ok;
}

bool ReadXFileFromPath(const std::string& nativePath, XFileMesh& out, std::string* why) {
  std::ifstream in(nativePath, std::ios::binary);
  if (!in) {
    out = XFileMesh{};
    if (why) *why = "cannot open " + nativePath;
    return false;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ReadXFile(bytes.data(), bytes.size(), out, why);
}

}  // namespace plat
