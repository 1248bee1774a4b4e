#pragma once

#include <string>

namespace meow {

class Behaviour;

// The screen whose stage the main-screen item list places into: the
// background, picture objects, bubbles and text stickers, and the refresh
// after an item is granted. Implemented by the main screen's manager.
class ObjectListReceiver {
 public:
  virtual ~ObjectListReceiver() = default;
  virtual void SetBG(int bgSeq) = 0;
  virtual void UnSetBG() = 0;
  // Each returns the placed object, or null when none was placed.
  virtual Behaviour* CreateObj1(int groupSeq, int usedSeq, const std::string& seq) = 0;
  virtual Behaviour* CreateObj2(int groupSeq, int usedSeq, const std::string& seq) = 0;
  virtual Behaviour* CreateAnimal(int groupSeq, int usedSeq, const std::string& seq) = 0;
  virtual Behaviour* CreateBubble(int groupSeq, int usedSeq, const std::string& imgName) = 0;
  virtual Behaviour* CreateObjectText(int groupSeq, int usedSeq, const std::string& imgName) = 0;
  virtual void MainSceneRefresh() = 0;
};

}  // namespace meow
