#include "engine/platform/save_store.h"

#include <filesystem>
#include <system_error>

#include "engine/diagnostics/debug.h"
#include "engine/platform/file_io.h"

namespace Engine {

SaveStore::SaveStore(std::string path) : path_(std::move(path)) { Read(); }

void SaveStore::Read() {
  std::error_code ec;
  std::filesystem::remove(path_ + ".tmp", ec);
  const std::optional<std::string> bytes = FileIo::Read(path_);
  if (!bytes) return;  // no store yet
  nlohmann::json parsed = nlohmann::json::parse(*bytes, nullptr, false);
  if (parsed.is_discarded()) {
    KeepAside("it is not valid JSON");
  } else if (!parsed.is_object()) {
    KeepAside("it does not hold an object of records");
  } else {
    records_ = std::move(parsed);
  }
}

void SaveStore::KeepAside(const std::string& reason) {
  std::string aside = path_ + ".unreadable";
  for (int n = 2; std::filesystem::exists(aside); ++n) aside = path_ + ".unreadable-" + std::to_string(n);
  std::error_code ec;
  std::filesystem::rename(path_, aside, ec);
  if (ec) {
    Debug::LogError("Save store " + path_ + " is unreadable (" + reason + ") and could not be kept aside (" +
                    ec.message() + "); starting empty");
    return;
  }
  Debug::LogError("Save store " + path_ + " is unreadable (" + reason + "); kept aside as " + aside +
                  "; starting empty");
}

std::optional<nlohmann::json> SaveStore::Get(const std::string& key) const {
  const auto it = records_.find(key);
  if (it == records_.end()) return std::nullopt;
  return *it;
}

bool SaveStore::Set(const std::string& key, nlohmann::json record) {
  nlohmann::json next = records_;
  next[key] = std::move(record);
  if (!Write(next)) return false;
  records_ = std::move(next);
  return true;
}

bool SaveStore::DeleteKey(const std::string& key) {
  if (!HasKey(key)) return false;
  nlohmann::json next = records_;
  next.erase(key);
  if (!Write(next)) return false;
  records_ = std::move(next);
  return true;
}

std::vector<std::string> SaveStore::Keys() const {
  std::vector<std::string> keys;
  for (const auto& item : records_.items()) keys.push_back(item.key());
  return keys;
}

bool SaveStore::Write(const nlohmann::json& records) {
  std::string error;
  if (FileIo::WriteAtomically(path_, records.dump(2, ' ', false, nlohmann::json::error_handler_t::replace), error)) return true;
  Debug::LogError("Save store write failed: " + error);
  return false;
}

}  // namespace Engine
