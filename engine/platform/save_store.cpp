/*
 * Keeps the records in memory as one JSON object and hands whole-file copies to a background
 * writer. The file is read once, in the constructor; one that cannot be used is renamed out of the
 * way, or else the store refuses later changes. Set and DeleteKey build a changed copy and pass it
 * to Write, which adopts it and queues its text. Disk failures come back later through
 * ReportWrites, so a true result from Set means queued, not saved.
 */
#include "engine/platform/save_store.h"

#include <filesystem>
#include <system_error>

#include "engine/data/json_text.h"
#include "engine/diagnostics/debug.h"
#include "engine/platform/file_io.h"

namespace Engine {
namespace {

// One line, so the file's size never grows with the nesting of what it holds.
std::string Compact(const nlohmann::json& records) {
  // Invalid UTF-8 in a string becomes the replacement character, where the default handler would
  // throw.
  return records.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

SaveStore::SaveStore(std::string path) : path_(std::move(path)) { Read(); }

SaveStore::~SaveStore() { Flush(); }

void SaveStore::Read() {
  std::error_code ec;
  std::filesystem::remove(path_ + ".tmp", ec);
  const std::optional<std::string> bytes = FileIo::Read(path_);
  if (!bytes) return;  // no store yet
  std::string error;
  std::optional<nlohmann::json> parsed = JsonText::Parse(*bytes, error);
  if (!parsed) {
    KeepAside("it is not valid JSON: " + error);
  } else if (!parsed->is_object()) {
    KeepAside("it does not hold an object of records");
  } else {
    records_ = std::move(*parsed);
  }
}

void SaveStore::KeepAside(const std::string& reason) {
  std::string aside = path_ + ".unreadable";
  // Renaming could replace an existing file, so the first free name is taken: with ".unreadable"
  // and ".unreadable-2" present, n reaches 3.
  for (int n = 2; std::filesystem::exists(aside); ++n) aside = path_ + ".unreadable-" + std::to_string(n);
  std::error_code ec;
  std::filesystem::rename(path_, aside, ec);
  if (ec) {
    refused_ = true;
    Debug::LogError("Save store " + path_ + " is unreadable (" + reason + ") and could not be kept aside (" +
                    ec.message() + "); starting empty, and nothing is written over it");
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
  // Changing a copy leaves the records as they were if Write refuses.
  nlohmann::json next = records_;
  next[key] = std::move(record);
  return Write(std::move(next));
}

bool SaveStore::DeleteKey(const std::string& key) {
  if (!HasKey(key)) return false;
  nlohmann::json next = records_;
  next.erase(key);
  return Write(std::move(next));
}

std::vector<std::string> SaveStore::Keys() const {
  std::vector<std::string> keys;
  for (const auto& item : records_.items()) keys.push_back(item.key());
  return keys;
}

bool SaveStore::Write(nlohmann::json records) {
  ReportWrites();
  if (refused_) {
    Debug::LogError("Save store write refused: " + path_ + " holds an unreadable file that could not be kept aside");
    return false;
  }
  records_ = std::move(records);
  if (!writer_) writer_ = std::make_unique<SaveStoreWriter>(path_);
  writer_->Queue(Compact(records_));
  return true;
}

bool SaveStore::Flush() {
  // No writer means no change was ever queued, so only a refused store fails here.
  if (!writer_) return !refused_;
  bool written = writer_->Wait();
  // The full current records are queued again, so this one retry also carries changes whose own
  // writes failed.
  if (!written) {
    writer_->Queue(Compact(records_));
    written = writer_->Wait();
  }
  ReportWrites();
  return written;
}

void SaveStore::ReportWrites() {
  if (!writer_) return;
  const std::vector<std::string> errors = writer_->TakeErrors();
  for (const std::string& error : errors) Debug::LogError("Save store write failed: " + error);
}

}  // namespace Engine
