/*
 * Reads JSON text into a tree of values by recursive descent. Parse passes one position by
 * reference down through ParseValue and ParseString, and each leaves it just past what it has
 * read. Arrays and objects hold their children by value, so the root owns the whole tree, and
 * references returned by the accessors last no longer than it does. The accessors check the type
 * before they touch a field.
 */
#pragma once
// A small JSON reader for the layout dump: enough of the grammar to read
// what the dump writes (objects, arrays, strings with escapes, integers,
// booleans, null), strict about everything else. A missing key or index
// throws, which GoogleTest reports as a failure naming it.

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

class JsonValue {
 public:
  enum class Type { Null, Bool, Number, String, Array, Object };

  static JsonValue Parse(const std::string& text) {
    size_t pos = 0;
    JsonValue value = ParseValue(text, pos);
    SkipSpace(text, pos);
    // Only white space may follow the value: "1 2" yields the 1 and then throws at position 2.
    if (pos != text.size())
      throw std::runtime_error("JSON: text after the value at " + std::to_string(pos));
    return value;
  }

  Type type() const { return type_; }
  bool IsNull() const { return type_ == Type::Null; }

  const JsonValue& operator[](const std::string& key) const {
    if (type_ != Type::Object) throw std::runtime_error("JSON: not an object, looking for " + key);
    auto it = object_.find(key);
    if (it == object_.end()) throw std::runtime_error("JSON: no key " + key);
    return it->second;
  }
  // The explicit std::string sends the call to the overload above instead of back to this one.
  const JsonValue& operator[](const char* key) const { return (*this)[std::string(key)]; }
  const JsonValue& operator[](size_t index) const {
    if (type_ != Type::Array) throw std::runtime_error("JSON: not an array");
    if (index >= array_.size())
      throw std::runtime_error("JSON: index " + std::to_string(index) + " out of range");
    return array_[index];
  }
  // A literal 0 converts equally well to size_t and to a null const char*, so without this exact
  // match value[0] would be ambiguous. A negative index becomes a huge size_t and fails the range
  // check.
  const JsonValue& operator[](int index) const { return (*this)[static_cast<size_t>(index)]; }
  // False for anything but an object, so it can be asked before the type is known. A key whose
  // value is null still counts as present.
  bool Has(const std::string& key) const { return type_ == Type::Object && object_.count(key) > 0; }
  size_t size() const {
    if (type_ == Type::Array) return array_.size();
    if (type_ == Type::Object) return object_.size();
    throw std::runtime_error("JSON: no size");
  }
  const std::vector<JsonValue>& Items() const {
    if (type_ != Type::Array) throw std::runtime_error("JSON: not an array");
    return array_;
  }

  long long Int() const {
    if (type_ != Type::Number) throw std::runtime_error("JSON: not a number");
    return number_;
  }
  bool Bool() const {
    if (type_ != Type::Bool) throw std::runtime_error("JSON: not a boolean");
    return bool_;
  }
  const std::string& Str() const {
    if (type_ != Type::String) throw std::runtime_error("JSON: not a string");
    return string_;
  }

 private:
  static void SkipSpace(const std::string& s, size_t& pos) {
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\n' || s[pos] == '\r' || s[pos] == '\t'))
      ++pos;
  }
  static void Expect(const std::string& s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c)
      throw std::runtime_error(std::string("JSON: expected '") + c + "' at " + std::to_string(pos));
    ++pos;
  }
  // Takes code points up to 0xFFFF, all that four hex digits can give, in one to three bytes:
  // 0x41F becomes D0 9F.
  static void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  static std::string ParseString(const std::string& s, size_t& pos) {
    Expect(s, pos, '"');
    std::string out;
    while (pos < s.size() && s[pos] != '"') {
      // Where char is signed, a UTF-8 byte such as 0xD0 would be negative and wrongly fall below
      // 0x20.
      auto c = static_cast<unsigned char>(s[pos]);
      if (c < 0x20) throw std::runtime_error("JSON: raw control character in a string");
      if (c != '\\') {
        out += s[pos++];
        continue;
      }
      ++pos;
      // Text that ends on the backslash leaves the loop and fails at the Expect below, for want of
      // a closing quote.
      if (pos >= s.size()) break;
      char e = s[pos++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          // substr would quietly return fewer characters at the end of the text, and stoul would
          // accept them, so the length is checked first.
          if (pos + 4 > s.size()) throw std::runtime_error("JSON: short \\u escape");
          AppendUtf8(out, static_cast<uint32_t>(std::stoul(s.substr(pos, 4), nullptr, 16)));
          pos += 4;
          break;
        }
        default:
          throw std::runtime_error("JSON: bad escape");
      }
    }
    Expect(s, pos, '"');
    return out;
  }
  // The first character after white space decides the kind of value. Leading space is skipped
  // here, so callers deal only with the space that follows a value.
  static JsonValue ParseValue(const std::string& s, size_t& pos) {
    SkipSpace(s, pos);
    if (pos >= s.size()) throw std::runtime_error("JSON: unexpected end");
    JsonValue v;
    char c = s[pos];
    if (c == '{') {
      v.type_ = Type::Object;
      ++pos;
      SkipSpace(s, pos);
      // The empty object has to be settled before the loop, which insists on a key each time
      // round. For the same reason a comma before the closing brace throws.
      if (pos < s.size() && s[pos] == '}') {
        ++pos;
        return v;
      }
      for (;;) {
        SkipSpace(s, pos);
        std::string key = ParseString(s, pos);
        SkipSpace(s, pos);
        Expect(s, pos, ':');
        // emplace leaves an existing entry alone and reports false, which is how a repeated key is
        // noticed.
        if (!v.object_.emplace(key, ParseValue(s, pos)).second)
          throw std::runtime_error("JSON: duplicate key " + key);
        SkipSpace(s, pos);
        if (pos < s.size() && s[pos] == ',') {
          ++pos;
          continue;
        }
        Expect(s, pos, '}');
        return v;
      }
    }
    if (c == '[') {
      v.type_ = Type::Array;
      ++pos;
      SkipSpace(s, pos);
      // As with objects, only an array with nothing in it may close here: in "[1,]" the loop asks
      // for a value after the comma and ParseValue throws on the bracket.
      if (pos < s.size() && s[pos] == ']') {
        ++pos;
        return v;
      }
      for (;;) {
        v.array_.push_back(ParseValue(s, pos));
        SkipSpace(s, pos);
        if (pos < s.size() && s[pos] == ',') {
          ++pos;
          continue;
        }
        Expect(s, pos, ']');
        return v;
      }
    }
    if (c == '"') {
      v.type_ = Type::String;
      v.string_ = ParseString(s, pos);
      return v;
    }
    // compare clips its length at the end of the text, so a short tail such as "tr" is merely
    // unequal and reaches the final throw.
    if (s.compare(pos, 4, "true") == 0 || s.compare(pos, 5, "false") == 0) {
      v.type_ = Type::Bool;
      v.bool_ = s[pos] == 't';
      pos += v.bool_ ? 4 : 5;
      return v;
    }
    // v needs no change, since a new value is already Null.
    if (s.compare(pos, 4, "null") == 0) {
      pos += 4;
      return v;
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
      // Only an optional minus and digits are taken. In "1.5" the number ends at the point, and
      // the caller throws on what is left. A lone minus is refused below, and a number too big for
      // long long makes stoll throw std::out_of_range.
      size_t end = pos + (c == '-' ? 1 : 0);
      while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
      if (end == pos || (c == '-' && end == pos + 1)) throw std::runtime_error("JSON: bad number");
      v.type_ = Type::Number;
      v.number_ = std::stoll(s.substr(pos, end - pos));
      pos = end;
      return v;
    }
    throw std::runtime_error("JSON: unexpected character at " + std::to_string(pos));
  }

  // Decides which one of the fields below has a meaning; the others keep their defaults.
  Type type_ = Type::Null;
  bool bool_ = false;
  long long number_ = 0;
  std::string string_;
  std::vector<JsonValue> array_;
  std::map<std::string, JsonValue> object_;
};

}  // namespace testing_support
