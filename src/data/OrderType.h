#pragma once

namespace meow {

// The draw layer of a character part. Same names and values as `KindType`.
enum class OrderType {
  TailAcRear, CatTail, TailAcFront, BodyAcRear, HatRear, OuterRear, FaceAcRear, EarrightRear,
  EarleftRear, CatLower, Bottom, TopRear, OuterMiddle, CatUpper, TopFront, NecklaceRear, OuterFront,
  Gloves, Foot, Shoes, BodyAcFront, CatHead, EyeLeft, EyeRight, Eyebrow, Cheek, Mouth, FaceAcFront,
  Glasses, NecklaceFront, EarrightFront, EarleftFront, HatFront,
};

}  // namespace meow
