// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Reading Tiled's XML: attributes and custom properties of an element, with
// messages that name the file and the line.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <tinyxml2.h>

namespace vr::tool {

class XmlFile {
 public:
  // Loads the file; a ToolError with the parser's message otherwise.
  explicit XmlFile(std::string path);
  const std::string& Path() const { return path_; }
  tinyxml2::XMLElement* Root(const char* expectedName);

  [[noreturn]] void Fail(const tinyxml2::XMLElement* at, const std::string& message) const;

  // Attributes.
  std::optional<std::string> Attr(const tinyxml2::XMLElement* e, const char* name) const;
  double Number(const tinyxml2::XMLElement* e, const char* name, std::optional<double> fallback = {}) const;
  int Integer(const tinyxml2::XMLElement* e, const char* name, std::optional<int> fallback = {}) const;

 private:
  std::string path_;
  tinyxml2::XMLDocument doc_;
};

struct Property {
  std::string type;   // "string" when not given
  std::string value;  // the value attribute, or the element's text
  const tinyxml2::XMLElement* element = nullptr;
};

class Properties {
 public:
  // The <properties> of e, with the subject named in messages ("map",
  // "warp object 3", ...).
  Properties(const XmlFile& file, const tinyxml2::XMLElement* e, std::string subject);

  bool Has(const char* name) const { return props_.count(name) != 0; }
  const Property* Find(const char* name) const {
    auto it = props_.find(name);
    return it == props_.end() ? nullptr : &it->second;
  }
  // A missing property, or one of the wrong kind, is a ToolError that names it.
  int16_t Int(const char* name) const;
  std::optional<int16_t> OptionalInt(const char* name) const;
  std::string String(const char* name) const;  // the text in the game's bytes
  std::optional<std::string> OptionalString(const char* name) const;
  [[noreturn]] void Fail(const char* name, const std::string& message) const;

 private:
  const XmlFile& file_;
  const tinyxml2::XMLElement* element_;
  std::string subject_;
  std::map<std::string, Property> props_;
};

}  // namespace vr::tool
