#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/save_store_writer.h"

namespace Engine {

// The installation's saved records: string keys to JSON records, kept in one compact JSON file.
// A change takes effect in the store at once and is written to the file whole, atomically and
// in order, by a writer thread (the frame never waits for the disk); each write starts as soon as
// the change is made, so a run killed between two changes has the older one on disk. A file
// that cannot be read as a JSON object (or is nested deeper than JsonText::MaxDepth) is logged as
// an error, moved aside to "<file>.unreadable" (then ".unreadable-2", ...) and the store starts
// empty, so nothing is lost silently; when it cannot be moved aside the store refuses to write
// over it. A stale "<file>.tmp" left by an interrupted write is ignored and removed.
class SaveStore {
 public:
  explicit SaveStore(std::string path);
  // Writes what is still queued (see Flush).
  ~SaveStore();
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  const std::string& path() const { return path_; }
  bool HasKey(const std::string& key) const { return records_.contains(key); }
  // The record under the key, or nothing.
  std::optional<nlohmann::json> Get(const std::string& key) const;
  // Stores the record whole and queues the file's write; false (and an error logged) when the
  // store refuses to write, in which case it keeps its previous record. A write that fails on
  // the disk is logged ("Save store write failed: ...") by ReportWrites; the file then keeps
  // its previous content and the store its newer records, written with the next change.
  bool Set(const std::string& key, nlohmann::json record);
  bool DeleteKey(const std::string& key);
  std::vector<std::string> Keys() const;

  // Waits until every change is on disk, trying a failed last write once more; true when the
  // file holds the store's records.
  bool Flush();
  // Logs the writes that failed since the last report; called once a frame.
  void ReportWrites();

 private:
  void Read();
  void KeepAside(const std::string& reason);
  bool Write(nlohmann::json records);

  std::string path_;
  nlohmann::json records_ = nlohmann::json::object();
  // Set when an unreadable file could not be moved aside: it is never written over.
  bool refused_ = false;
  std::unique_ptr<SaveStoreWriter> writer_;
};

}  // namespace Engine
