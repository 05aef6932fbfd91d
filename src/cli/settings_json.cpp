#include "cli/settings_json.h"

#include "app/app_state.h"
#include "app/editor_models.h"

namespace zelt::cli {
namespace {

constexpr std::string_view kCaptionSuffix = ".caption";

bool IsButtonKey(const std::string& key) { return key.rfind("button.", 0) == 0; }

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

Error WrongType(const std::string& pointer, const SettingInfo& info) {
  return Error{pointer,
               info.key + " must be " + TypeName(info.json_type) + " (" + info.values + ")"};
}

}  // namespace

std::string JsonText(const OrderedJson& object) {
  return object.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

std::string PointerOf(const std::string& key) {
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
  OrderedJson object = OrderedJson::object();
  for (const SettingInfo& info : settings.settings()) {
    const std::optional<std::string> value = settings.Get(info.key);
    object[info.key] = ValueJson(info, value);
    if (IsButtonKey(info.key) && value) {
      object[info.key + std::string(kCaptionSuffix)] = state.CaptionOf(*value);
    }
  }
  return object;
}

Result<std::vector<std::pair<std::string, std::string>>> SettingsFromJson(
    const OrderedJson& object, const ConfigSettings& settings) {
  if (!object.is_object()) return Error{"/", "a settings file holds one JSON object"};
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const auto& [key, value] : object.items()) {
    const std::string pointer = PointerOf(key);
    const SettingInfo* info = settings.Find(key);
    if (!info) {
      const bool caption = key.size() > kCaptionSuffix.size() &&
                           key.compare(key.size() - kCaptionSuffix.size(), kCaptionSuffix.size(),
                                       kCaptionSuffix) == 0 &&
                           settings.Find(key.substr(0, key.size() - kCaptionSuffix.size())) &&
                           IsButtonKey(key);
      if (!caption) return Error{pointer, "unknown setting " + key};
      if (!value.is_string()) return Error{pointer, key + " must be a string"};
      continue;
    }
    if (value.is_null()) {
      if (!info->may_be_empty) return WrongType(pointer, *info);
      continue;
    }
    switch (info->json_type) {
      case SettingJsonType::kNumber:
        if (!value.is_number_integer()) return WrongType(pointer, *info);
        pairs.emplace_back(key, std::to_string(value.get<long long>()));
        break;
      case SettingJsonType::kString:
        if (!value.is_string()) return WrongType(pointer, *info);
        pairs.emplace_back(key, value.get<std::string>());
        break;
      case SettingJsonType::kNumberOrString:
        if (value.is_number_integer()) {
          pairs.emplace_back(key, std::to_string(value.get<long long>()));
        } else if (value.is_string()) {
          pairs.emplace_back(key, value.get<std::string>());
        } else {
          return WrongType(pointer, *info);
        }
        break;
      case SettingJsonType::kNumberList: {
        if (!value.is_array()) return WrongType(pointer, *info);
        std::string list;
        for (std::size_t i = 0; i < value.size(); ++i) {
          if (!value[i].is_number_integer()) {
            return Error{pointer + "/" + std::to_string(i), key + " lists whole numbers"};
          }
          list += (i ? "," : "") + std::to_string(value[i].get<long long>());
        }
        pairs.emplace_back(key, list.empty() ? std::string(kEmptyListValue) : list);
        break;
      }
    }
  }
  return pairs;
}

}  // namespace zelt::cli
