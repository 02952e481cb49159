#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

// The installation's saved records: string keys to JSON records, kept in one JSON file. Every
// write rewrites the file atomically. A file that cannot be read as a JSON object is logged as
// an error, moved aside to "<file>.unreadable" (then ".unreadable-2", ...) and the store starts
// empty, so nothing is lost silently. A stale "<file>.tmp" left by an interrupted write is
// ignored and removed.
class SaveStore {
 public:
  explicit SaveStore(std::string path);

  const std::string& path() const { return path_; }
  bool HasKey(const std::string& key) const { return records_.contains(key); }
  // The record under the key, or nothing.
  std::optional<nlohmann::json> Get(const std::string& key) const;
  // Stores the record whole and writes the file; false (and an error logged) when the write
  // failed, in which case the file keeps its previous content and the store its previous record.
  bool Set(const std::string& key, nlohmann::json record);
  bool DeleteKey(const std::string& key);
  std::vector<std::string> Keys() const;

 private:
  void Read();
  void KeepAside(const std::string& reason);
  bool Write(const nlohmann::json& records);

  std::string path_;
  nlohmann::json records_ = nlohmann::json::object();
};

}  // namespace Engine
