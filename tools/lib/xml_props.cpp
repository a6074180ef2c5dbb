// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "xml_props.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "host_files.h"
#include "text_codec.h"
#include "tool_error.h"

namespace vr::tool {

// Loads an XML document into a tinyxml2 tree and turns its attributes and custom properties into
// checked C++ values. XmlFile owns the tree and reads attributes straight from elements;
// Properties copies one element's property list into a map and converts a value only when a getter
// asks for it. Failures throw a ToolError carrying the path and a line, those of Properties by way
// of XmlFile::Fail. Properties keeps a reference to the XmlFile and pointers into its tree, so the
// XmlFile must outlive it.
XmlFile::XmlFile(std::string path) : path_(std::move(path)) {
  std::vector<uint8_t> bytes = ReadHostFile(path_);
  if (doc_.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()) != tinyxml2::XML_SUCCESS) {
    throw ToolError(At(path_, "line " + std::to_string(doc_.ErrorLineNum()),
                       std::string("not a well-formed XML file: ") + doc_.ErrorName()));
  }
}

tinyxml2::XMLElement* XmlFile::Root(const char* expectedName) {
  tinyxml2::XMLElement* root = doc_.RootElement();
  if (!root || std::string(root->Name()) != expectedName)
    throw ToolError(At(path_, "line " + std::to_string(root ? root->GetLineNum() : 1),
                       std::string("expected a <") + expectedName + "> element"));
  return root;
}

void XmlFile::Fail(const tinyxml2::XMLElement* at, const std::string& message) const {
  throw ToolError(At(path_, "line " + std::to_string(at ? at->GetLineNum() : 1), message));
}

std::optional<std::string> XmlFile::Attr(const tinyxml2::XMLElement* e, const char* name) const {
  const char* v = e->Attribute(name);
  if (!v) return std::nullopt;
  return std::string(v);
}

double XmlFile::Number(const tinyxml2::XMLElement* e, const char* name, std::optional<double> fallback) const {
  std::optional<std::string> text = Attr(e, name);
  if (!text) {
    if (fallback) return *fallback;
    Fail(e, std::string("<") + e->Name() + "> has no " + name + " attribute");
  }
  const char* begin = text->c_str();
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(begin, &end);
  // The four tests catch text with no number, trailing characters ("12px"), overflow or underflow,
  // and the "inf" and "nan" that strtod accepts.
  if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(v))
    Fail(e, std::string("attribute ") + name + "=\"" + *text + "\" is not a number");
  return v;
}

int XmlFile::Integer(const tinyxml2::XMLElement* e, const char* name, std::optional<int> fallback) const {
  double v = Number(e, name, fallback ? std::optional<double>(*fallback) : std::nullopt);
  // The bound keeps the cast within a 32-bit int. Whole values in other spellings pass: "1e3"
  // gives 1000, while "2.5" fails. A fallback goes through the same test.
  if (v != std::floor(v) || std::fabs(v) > 1e9) Fail(e, std::string("attribute ") + name + " must be a whole number");
  return static_cast<int>(v);
}

Properties::Properties(const XmlFile& file, const tinyxml2::XMLElement* e, std::string subject)
    : file_(file), element_(e), subject_(std::move(subject)) {
  const tinyxml2::XMLElement* list = e->FirstChildElement("properties");
  // No list is not an error: the map stays empty and the getters see every property as missing.
  if (!list) return;
  for (const tinyxml2::XMLElement* p = list->FirstChildElement("property"); p; p = p->NextSiblingElement("property")) {
    const char* name = p->Attribute("name");
    if (!name) file_.Fail(p, subject_ + ": a property without a name");
    Property prop;
    prop.element = p;
    prop.type = p->Attribute("type") ? p->Attribute("type") : "string";
    // A value attribute wins even when empty; with neither attribute nor text the value stays "".
    if (const char* v = p->Attribute("value")) prop.value = v;
    else if (const char* t = p->GetText()) prop.value = t;
    if (props_.count(name)) file_.Fail(p, subject_ + ": property \"" + name + "\" is given twice");
    props_[name] = prop;
  }
}

void Properties::Fail(const char* name, const std::string& message) const {
  auto it = props_.find(name);
  // A missing property has no line of its own, so the message points at the element that should
  // hold it.
  file_.Fail(it == props_.end() ? element_ : it->second.element,
             subject_ + ": property \"" + std::string(name) + "\" " + message);
}

std::optional<int16_t> Properties::OptionalInt(const char* name) const {
  auto it = props_.find(name);
  if (it == props_.end()) return std::nullopt;
  const std::string& text = it->second.value;
  // A "float" property is let through, but its text must still be whole: "3" passes, while "3.5"
  // stops strtol at the point and fails below.
  if (it->second.type != "int" && it->second.type != "string" && it->second.type != "float")
    Fail(name, "must be a whole number, not of type " + it->second.type);
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(begin, &end, 10);
  if (end == begin || *end != '\0' || errno == ERANGE) Fail(name, "must be a whole number, not \"" + text + "\"");
  // Checked before the cast, which would otherwise turn 40000 into -25536.
  if (v < -32768 || v > 32767) Fail(name, "value " + text + " is outside -32768..32767");
  return static_cast<int16_t>(v);
}

int16_t Properties::Int(const char* name) const {
  std::optional<int16_t> v = OptionalInt(name);
  // Fail never returns, so the dereference below is reached only with a value.
  if (!v) Fail(name, "is missing");
  return *v;
}

std::optional<std::string> Properties::OptionalString(const char* name) const {
  auto it = props_.find(name);
  if (it == props_.end()) return std::nullopt;
  std::optional<std::string> bytes = Utf8ToBytes(it->second.value);
  if (!bytes) Fail(name, "holds a character the game cannot show (only U+0000..U+00FF fit its one-byte texts)");
  return bytes;
}

std::string Properties::String(const char* name) const {
  std::optional<std::string> v = OptionalString(name);
  if (!v) Fail(name, "is missing");
  return *v;
}

}  // namespace vr::tool
