#pragma once

#include <string>

#include "cloud/PendingResult.h"

namespace meow {

// How one cloud save or restore ended. Refused: not started (no usable
// account or user id); nothing was sent or changed.
enum class CloudStatus { Succeeded, Failed, Refused };

struct CloudOutcome {
  CloudStatus status = CloudStatus::Failed;
  std::string error;  // for the log; never holds a credential

  bool Succeeded() const { return status == CloudStatus::Succeeded; }
  static CloudOutcome Fail(std::string why) { return {CloudStatus::Failed, std::move(why)}; }
  static CloudOutcome Refuse(std::string why) { return {CloudStatus::Refused, std::move(why)}; }
};

// The result of one operation, written once when it ends.
using CloudTask = PendingResult<CloudOutcome>;

}  // namespace meow
