#pragma once

namespace meow {

// What a character part is (the slot it occupies). Same names and values as `OrderType`.
enum class KindType {
  TailAcRear, CatTail, TailAcFront, BodyAcRear, HatRear, OuterRear, FaceAcRear, EarrightRear,
  EarleftRear, CatLower, Bottom, TopRear, OuterMiddle, CatUpper, TopFront, NecklaceRear, OuterFront,
  Gloves, Foot, Shoes, BodyAcFront, CatHead, EyeLeft, EyeRight, Eyebrow, Cheek, Mouth, FaceAcFront,
  Glasses, NecklaceFront, EarrightFront, EarleftFront, HatFront,
};

}  // namespace meow
