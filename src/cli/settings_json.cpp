/*
 * Converts between the configuration's settings and one flat JSON object, in both directions. For
 * export, SettingsToJson walks the settings in their own order, gives each value a JSON type by
 * its SettingInfo through ValueJson, and follows each set button with its caption; JsonText then
 * renders the object. For import, ParseSettingsJson runs nlohmann's SAX parser over the bytes with
 * a SettingsReader, which keeps only the top object's entries and the items of its lists. Each
 * entry is then checked against its SettingInfo and turned back into the text SetAll takes. Every
 * error is named by a JSON pointer built with PointerOf.
 */
#include "cli/settings_json.h"

#include <algorithm>
#include <optional>
#include <set>

#include "app/app_state.h"
#include "app/editor_models.h"

namespace zelt::cli {
namespace {

constexpr std::string_view kCaptionSuffix = ".caption";

// rfind at position 0 is a prefix test: true only for keys that start with "button.".
bool IsButtonKey(const std::string& key) { return key.rfind("button.", 0) == 0; }

// A setting without a value becomes null. kNumber gives an integer ("800" becomes 800).
// kNumberOrString gives an integer only when the text starts with a digit or '-', else the text as
// a string. kNumberList splits on commas: "1,4,3" becomes [1,4,3].
OrderedJson ValueJson(const SettingInfo& info, const std::optional<std::string>& value) {
  if (!value) return nullptr;
  switch (info.json_type) {
    case SettingJsonType::kNumber:
      return std::stoi(*value);
    case SettingJsonType::kNumberOrString:
      if (!value->empty() &&
          (std::isdigit(static_cast<unsigned char>((*value)[0])) != 0 || (*value)[0] == '-')) {
        return std::stoi(*value);
      }
      return *value;
    case SettingJsonType::kNumberList: {
      OrderedJson list = OrderedJson::array();
      std::size_t start = 0;
      // kEmptyListValue and an empty text both give [], the first by the test, the second because
      // start is not below size.
      while (*value != kEmptyListValue && start < value->size()) {
        const std::size_t comma = std::min(value->find(',', start), value->size());
        list.push_back(std::stoi(value->substr(start, comma - start)));
        start = comma + 1;
      }
      return list;
    }
    case SettingJsonType::kString:
      break;
  }
  return *value;
}

const char* TypeName(SettingJsonType type) {
  switch (type) {
    case SettingJsonType::kNumber:
      return "a whole number";
    case SettingJsonType::kString:
      return "a string";
    case SettingJsonType::kNumberOrString:
      return "a whole number or a string";
    case SettingJsonType::kNumberList:
      return "a list of whole numbers";
  }
  return "";
}

// The message names the key, the JSON type from TypeName and the setting's own value text, for
// example "dpi.count must be a whole number (...)".
Error WrongType(const std::string& pointer, const SettingInfo& info) {
  return Error{pointer,
               info.key + " must be " + TypeName(info.json_type) + " (" + info.values + ")"};
}

}  // namespace

std::string JsonText(const OrderedJson& object) {
  return object.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

std::string PointerOf(const std::string& key) {
  // Escapes as JSON pointers do: '~' becomes "~0" and '/' becomes "~1", so "a/b" gives "/a~1b";
  // other characters pass unchanged.
  std::string pointer = "/";
  for (const char c : key) {
    if (c == '~') {
      pointer += "~0";
    } else if (c == '/') {
      pointer += "~1";
    } else {
      pointer += c;
    }
  }
  return pointer;
}

OrderedJson SettingsToJson(const ConfigSettings& settings, const AppState& state) {
  // ordered_json keeps insertion order, so the keys come out in settings() order, each caption
  // right after its button.
  OrderedJson object = OrderedJson::object();
  for (const SettingInfo& info : settings.settings()) {
    const std::optional<std::string> value = settings.Get(info.key);
    object[info.key] = ValueJson(info, value);
    if (IsButtonKey(info.key) && value) {
      // A button without a value gets no caption entry.
      object[info.key + std::string(kCaptionSuffix)] = state.CaptionOf(*value);
    }
  }
  return object;
}

namespace {

// A value of a settings file as far as the settings look into it: the entries' values and the
// items of a list.
struct JsonValue {
  // kFraction marks a number with a fraction or exponent; only kWholeNumber, kString and kList are
  // taken for a setting that is not null.
  enum class Kind { kNull, kBoolean, kWholeNumber, kFraction, kString, kList, kObject };
  explicit JsonValue(Kind kind_in, std::string text_in = {})
      : kind(kind_in), text(std::move(text_in)) {}

  Kind kind;
  std::string text;              // a whole number's digits, a string's text
  std::vector<JsonValue> items;  // a list's items
};

// A number literal without fraction or exponent: a whole number, however large.
bool IsWholeLiteral(const std::string& literal) {
  // "-12" is whole; "-", "1.0" and "1e3" are not.
  const std::size_t digits = !literal.empty() && literal[0] == '-' ? 1 : 0;
  return literal.size() > digits &&
         literal.find_first_not_of("0123456789", digits) == std::string::npos;
}

// Reads the parser's events into the top-level entries, stopping at the first key given twice
// (at any depth) and at any error of the text, each named by its JSON pointer.
class SettingsReader {
 public:
  using Json = OrderedJson;

  // These members make the SAX interface nlohmann's sax_parse calls; returning false from any of
  // them stops the parse.
  bool null() { return Value(JsonValue(JsonValue::Kind::kNull)); }
  bool boolean(bool) { return Value(JsonValue(JsonValue::Kind::kBoolean)); }
  // Whole numbers are kept as decimal text, the form in which they are later handed to set.
  bool number_integer(Json::number_integer_t value) {
    return Value(JsonValue(JsonValue::Kind::kWholeNumber, std::to_string(value)));
  }
  bool number_unsigned(Json::number_unsigned_t value) {
    return Value(JsonValue(JsonValue::Kind::kWholeNumber, std::to_string(value)));
  }
  // A whole number too large for 64 bits arrives here, its digits intact.
  bool number_float(Json::number_float_t, const Json::string_t& literal) {
    return Value(JsonValue(
        IsWholeLiteral(literal) ? JsonValue::Kind::kWholeNumber : JsonValue::Kind::kFraction,
        literal));
  }
  bool string(Json::string_t& text) { return Value(JsonValue(JsonValue::Kind::kString, text)); }
  // Binary values come from binary formats only, never from JSON text.
  bool binary(Json::binary_t&) { return Value(JsonValue(JsonValue::Kind::kObject)); }
  bool start_object(std::size_t) { return Open(true); }
  bool start_array(std::size_t) { return Open(false); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(Json::string_t& key) {
    // Keys are checked per object, so the same key in two different objects passes; frame.key is
    // set first, so the pointer of a duplicate names that key.
    Frame& frame = frames_.back();
    frame.key = key;
    if (!frame.keys.insert(key).second) {
      return Fail(Pointer(), "\"" + key + "\" is given more than once");
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const Json::exception& error) {
    constexpr int kNumberOutOfRange = 406;
    // For this library error id the pointer of the value being read is given; every other error is
    // reported for the text as a whole.
    if (error.id == kNumberOutOfRange) {
      return Fail(Pointer(), "a number out of range (beyond what a double holds)");
    }
    // The library's text after its "[json.exception...] " tag.
    const std::string what = error.what();
    // Text without the tag is kept whole.
    const std::size_t tag_end = what.find("] ");
    return Fail("",
                "not JSON: " + (tag_end == std::string::npos ? what : what.substr(tag_end + 2)));
  }

  // Not const, because ParseSettingsJson writes the joined list text into the entries.
  std::vector<std::pair<std::string, JsonValue>>& entries() { return entries_; }
  const std::optional<Error>& error() const { return error_; }

 private:
  // One frame for each object or list open at the moment; frames_[0] is the top object.
  struct Frame {
    bool object = true;
    std::set<std::string> keys;  // an object's keys so far
    std::string key;             // an object's current key
    std::size_t index = 0;       // a list's current item
  };

  bool Fail(std::string pointer, std::string reason) {
    // The parse stops on the false, so error_ always holds the first error.
    error_ = Error{std::move(pointer), std::move(reason)};
    return false;
  }

  // The pointer of the value being read.
  std::string Pointer() const {
    // Each open container adds one step. Example: top object at key "lighting.offered", list at
    // index 2 gives "/lighting.offered/2".
    std::string pointer;
    for (const Frame& frame : frames_) {
      pointer += frame.object ? PointerOf(frame.key) : "/" + std::to_string(frame.index);
    }
    return pointer;
  }

  // Keeps a value of the top object or an item of its lists; deeper ones are only checked.
  void Keep(JsonValue value) {
    // Depth 1 adds an entry under the top object's current key. Depth 2 inside a list appends an
    // item to the last entry, which is that list's own entry added by Open. Deeper values are
    // dropped, though the parser still checks their syntax and keys.
    if (frames_.size() == 1) {
      entries_.emplace_back(frames_[0].key, std::move(value));
    } else if (frames_.size() == 2 && !frames_[1].object) {
      entries_.back().second.items.push_back(std::move(value));
    }
  }

  bool Value(JsonValue value) {
    // No open frame means a scalar top-level document.
    if (frames_.empty()) return Fail("", "a settings file holds one JSON object");
    Keep(std::move(value));
    // The index moves after Keep, so the pointer of the value just read named its own index.
    if (!frames_.back().object) ++frames_.back().index;
    return true;
  }

  bool Open(bool object) {
    // A top-level list is refused; a top-level object pushes the first frame without an entry.
    if (frames_.empty() && !object) return Fail("", "a settings file holds one JSON object");
    if (!frames_.empty()) {
      // A nested container is first kept as a value of its parent, while the parent is still the
      // deepest frame; the parent's index moves only when it closes.
      Keep(JsonValue(object ? JsonValue::Kind::kObject : JsonValue::Kind::kList));
    }
    frames_.emplace_back().object = object;
    return true;
  }

  bool Close() {
    frames_.pop_back();
    // A closed container counted as one item of its parent list.
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
    return true;
  }

  std::vector<Frame> frames_;
  std::vector<std::pair<std::string, JsonValue>> entries_;
  std::optional<Error> error_;
};

}  // namespace

Result<std::vector<std::pair<std::string, std::string>>> ParseSettingsJson(
    std::span<const std::uint8_t> bytes, const ConfigSettings& settings) {
  // The parser takes a NUL byte for the end of the text; nothing may follow the document.
  if (const auto nul = std::find(bytes.begin(), bytes.end(), std::uint8_t{0}); nul != bytes.end()) {
    // The position is 1-based: a NUL as the first byte gives "byte 1".
    return Error{"", "not JSON: a NUL byte at byte " + std::to_string(nul - bytes.begin() + 1)};
  }
  SettingsReader reader;
  if (!OrderedJson::sax_parse(bytes.begin(), bytes.end(), &reader)) {
    // Without a reader error the parse failed for a reason the handler did not see.
    if (reader.error()) return *reader.error();
    return Error{"", "not JSON"};
  }
  std::vector<std::pair<std::string, std::string>> pairs;
  // Entries are checked in file order and the first fault ends the read.
  for (auto& [key, value] : reader.entries()) {
    using Kind = JsonValue::Kind;
    const std::string pointer = PointerOf(key);
    const SettingInfo* info = settings.Find(key);
    if (!info) {
      // An unknown key is still taken when it is a caption: it ends in ".caption", the rest is a
      // known setting and it starts with "button."; "button.office.4.caption" passes through
      // "button.office.4".
      const bool caption = key.size() > kCaptionSuffix.size() &&
                           key.compare(key.size() - kCaptionSuffix.size(), kCaptionSuffix.size(),
                                       kCaptionSuffix) == 0 &&
                           settings.Find(key.substr(0, key.size() - kCaptionSuffix.size())) &&
                           IsButtonKey(key);
      if (!caption) return Error{pointer, "unknown setting " + key};
      if (value.kind != Kind::kString) return Error{pointer, key + " must be a string"};
      // A caption's text is never passed on to set.
      continue;
    }
    if (value.kind == Kind::kNull) {
      // Null gives the empty value only for a setting that may be empty; otherwise it is a wrong
      // type.
      if (!info->may_be_empty) return WrongType(pointer, *info);
      pairs.emplace_back(key, "");
      continue;
    }
    const bool whole = value.kind == Kind::kWholeNumber;
    const bool text = value.kind == Kind::kString;
    // Booleans, fractions and objects fit none of the cases and are refused in every one.
    switch (info->json_type) {
      case SettingJsonType::kNumber:
        if (!whole) return WrongType(pointer, *info);
        break;
      case SettingJsonType::kString:
        if (!text) return WrongType(pointer, *info);
        break;
      case SettingJsonType::kNumberOrString:
        if (!whole && !text) return WrongType(pointer, *info);
        break;
      case SettingJsonType::kNumberList: {
        if (value.kind != Kind::kList) return WrongType(pointer, *info);
        for (std::size_t i = 0; i < value.items.size(); ++i) {
          if (value.items[i].kind != Kind::kWholeNumber) {
            // The pointer names the item, for example "/lighting.offered/2".
            return Error{pointer + "/" + std::to_string(i), key + " lists whole numbers"};
          }
          // Items are joined by commas with no spaces, the same text ValueJson splits: [1,4,3]
          // gives "1,4,3".
          value.text += (i ? "," : "") + value.items[i].text;
        }
        // An empty list gives kEmptyListValue, so [] stays distinct from null, which gives "".
        if (value.items.empty()) value.text = kEmptyListValue;
        break;
      }
    }
    // A whole number's digits go on as given, even beyond 64 bits; whether the setting takes them
    // is left to set.
    pairs.emplace_back(key, std::move(value.text));
  }
  return pairs;
}

}  // namespace zelt::cli
