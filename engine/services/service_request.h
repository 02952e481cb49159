#pragma once

#include <string>

#include "engine/core/async_operation.h"

namespace Engine {

// A request to an outside service that completes later on the main thread: it succeeds,
// fails with the name of an error code, or is cancelled.
class ServiceRequest : public AsyncOperation {
 public:
  enum class Status { Pending, Succeeded, Failed, Cancelled };

  Status status() const { return status_; }
  bool succeeded() const { return status_ == Status::Succeeded; }
  bool isFaulted() const { return status_ == Status::Failed; }
  bool isCanceled() const { return status_ == Status::Cancelled; }
  // The error code's name when failed, else empty.
  const std::string& error() const { return error_; }

  void Succeed() { Finish(Status::Succeeded, {}); }
  void Fail(std::string error) { Finish(Status::Failed, std::move(error)); }
  void Cancel() { Finish(Status::Cancelled, {}); }

 private:
  void Finish(Status status, std::string error) {
    if (isDone()) return;
    status_ = status;
    error_ = std::move(error);
    Complete();
  }

  Status status_ = Status::Pending;
  std::string error_;
};

}  // namespace Engine
