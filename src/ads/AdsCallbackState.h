#pragma once

namespace meow {

// Outcome handed to a rewarded-advert callback.
enum class AdsCallbackState { Fail = 0, Loading = 1, Success = 2 };

}  // namespace meow
