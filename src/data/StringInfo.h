/*
 * Gathers fixed strings in one place, together with one link that is looked up in the settings at
 * run time. Many values are dotted keys such as "Texts.YES", which stand for a text held
 * elsewhere; others are the words themselves, in English or Korean. The member names do not tell
 * the two sorts apart, so check the value before showing it or passing it to a lookup. The
 * constants are compile-time views of string literals, so they stay valid for the whole run and
 * need no set-up order.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace meow {

// Preference keys, localisation keys and fixed display texts.
class StringInfo {
 public:
  // Everything here is static, so creating an object is ruled out at compile time.
  StringInfo() = delete;

  // The array size is written by hand and has to follow the entries: a tenth name without raising
  // 9 does not compile, while dropping a name without lowering it leaves an empty view at the end.
  static constexpr std::array<std::string_view, 9> preferenceKeyList = {
      "BGMVol", "SFXVol", "BGMMute", "SFXMute", "FontColor", "CollectionStage", "IsPush", "SettingLanguage", "IsNew",
  };
  // Position matters to code that picks by index: 0 is Korean, 1 is English, 2 is Japanese. Add
  // new languages at the end to keep the existing indexes.
  static constexpr std::array<std::string_view, 3> LanguageEach = {"Korean", "English", "Japanese"};
  // Ten keys at indexes 0 to 9, from "Setting.Language" to "Setting.ExitGame". Inserting one in
  // the middle shifts the index of those after it.
  static constexpr std::array<std::string_view, 10> SettingButtons = {
      "Setting.Language",        "Setting.Sound",          "Setting.Terms",     "Setting.Tutorial",
      "Setting.RestorePurchase", "Setting.PurchaseRecord", "Setting.SaveCloud", "Setting.LoadCloud",
      "Setting.PushNotification", "Setting.ExitGame",
  };
  // The first two entries are not numbered bundles, so the number in a key is not its index:
  // "Store.BundleN" sits at N + 1, which puts "Store.Bundle1" at index 2 and "Store.Bundle10" at
  // index 11.
  static constexpr std::array<std::string_view, 12> Bundle_Name = {
      "Store.RmAdAbove", "Store.RmWatermark", "Store.Bundle1", "Store.Bundle2", "Store.Bundle3", "Store.Bundle4",
      "Store.Bundle5",   "Store.Bundle6",     "Store.Bundle7", "Store.Bundle8", "Store.Bundle9", "Store.Bundle10",
  };
  // Has the same length as Bundle_Name. The number that opens each text is its own index here, not
  // the bundle number: "2. Add All Dress Tab" is at index 2, the index of "Store.Bundle1" in the
  // other array. Moving an entry means renumbering the texts too.
  static constexpr std::array<std::string_view, 12> Bundle_Button_Name = {
      "0. remove top Ads",           "1. remove waterMark",       "2. Add All Dress Tab",
      "3. Add Costume Tab",          "4. Add Glasses + Neckties Tab", "5. Add Mask + Earing Tab",
      "6. Add Wing + Tail Tab",      "7. Add All Object2 Tab",    "8. Add 21 Hair Style",
      "9. Add 55(Eye+Mouth+Nose)",   "10. Add 34 Clothes",        "11. Add Text + BG",
  };
  // A key, not the words to show.
  static constexpr std::string_view defaultText = "Texts.TOUCH";

  // Alerts
  static constexpr std::string_view Yes = "Texts.YES";
  static constexpr std::string_view No = "Texts.NO";
  static constexpr std::string_view Check = "Texts.OK";
  static constexpr std::string_view QuitGame = "Texts.Exit";
  // Damaged or unwritable files
  static constexpr std::string_view NotSaved = "UI.SaveFailed";
  static constexpr std::string_view SaveRestoredLastGood = "UI.SaveRestoredLastGood";
  static constexpr std::string_view SaveStartedOver = "UI.SaveStartedOver";
  static constexpr std::string_view SettingsRestored = "UI.SettingsRestored";
  static constexpr std::string_view SettingsReset = "UI.SettingsReset";
  static constexpr std::string_view GameFilesDamaged = "UI.GameFilesDamaged";
  // Rewards
  static constexpr std::string_view COIN = "Texts.Gold";
  static constexpr std::string_view ITEM = "Texts.Item";
  static constexpr std::string_view GET_IT = "Texts.Acquired";
  // Adverts
  static constexpr std::string_view ADLoadAd = "Ad.LoadAd";
  // Korean display text: asks whether to watch an advert to get the item. AD_GET_ITEM_Key is the
  // key form of the same question.
  static constexpr std::string_view AD_GET_ITEM = "광고를 보고 아이템을 획득하시겠습니까?";
  // Korean display text: says that the item can be had after watching three adverts in total, and
  // asks whether to watch. The count is part of the wording, so a different number of adverts
  // needs a new text here and under AD3_GET_ITEM_Key.
  static constexpr std::string_view AD3_GET_ITEM =
      "광고를 총 3번 본 후 아이템을 획득하실 수 있습니다. 광고를 보시겠습니까?";
  // The _Key constants hold a lookup key where the constant of the same name without the suffix
  // holds Korean text. Change the two together.
  static constexpr std::string_view AD_GET_ITEM_Key = "Ad.GetItemQ";
  static constexpr std::string_view AD3_GET_ITEM_Key = "Ad.Get3ItemQ";
  // Easily mistaken for NotSaved ("UI.SaveFailed") and SLSaveFailed ("Scene.Main.SaveSlotFailed");
  // the three are separate keys.
  static constexpr std::string_view SaveFailed = "Progress.SaveFailed";
  // Store
  static constexpr std::string_view StoreGold = "Gold";
  // A key, whereas StoreGold just above is the plain word "Gold"; the key for gold is COIN.
  static constexpr std::string_view Cash = "Texts.Cash";
  // Wheel
  static constexpr std::string_view StartWheelButton = "FortuneWheel.SPIN";
  // The placeholders follow the .NET composite style, in which D2 pads a whole number to two
  // digits: 4 and 9 give "04 : 09". std::format does not accept D2, so the text needs a formatter
  // that knows this style.
  static constexpr std::string_view WheelTimeFormat = "{0:D2} : {1:D2}";
  static constexpr std::string_view WheelADInfo = "FortuneWheel.CanWatchMinute.";
  static constexpr std::string_view GO = "GO!";
  // Korean display text: the wheel cannot be spun because every item is already owned.
  static constexpr std::string_view WheelAllHave = "모든 아이템을 획득하셨으므로 룰렛을 돌릴 수 없습니다";
  static constexpr std::string_view WheelAllHave_Key = "FortuneWheel.AllOwned";
  // Korean display text: nothing can be won because the items have all been obtained. It is close
  // in meaning to WheelAllHave but has its own key.
  static constexpr std::string_view WheelNothingToWin = "아이템을 모두 얻어 획득하실 수 없습니다";
  static constexpr std::string_view WheelNothingToWin_Key = "FortuneWheel.NothingToWin";
  static constexpr std::string_view WheelMiss = "FortuneWheel.Miss";
  static constexpr std::string_view WheelUnavailable = "FortuneWheel.Unavailable";
  // Making
  static constexpr std::string_view MakSave_Q = "Making.SaveQ";
  // The making scene's reset question; MainClearInfo is the main scene's, under a different key.
  static constexpr std::string_view MakClearInfo = "Scene.Making.ResetQ";
  static constexpr std::string_view MakFromStore = "Making.FromStore";
  static constexpr std::string_view MakFromCollection = "Making.FromCollection";
  static constexpr std::string_view MakFromWheel = "Making.FromWheel";
  // Main screen
  static constexpr std::string_view MainClearInfo = "Scene.Main.ResetQ";
  static constexpr std::string_view DontMoreObj = "Scene.Main.CanNotCreate";
  static constexpr std::string_view RequestReviewGooglePlay = "Texts.RequestReviewGooglePlay";
  // Slots
  static constexpr std::string_view SLSelSlotInfo = "Scene.Main.ChooseSlot";
  static constexpr std::string_view SLCoverInfo = "Scene.Main.OverwriteSlot";
  static constexpr std::string_view SLSaveInfo = "Scene.Main.SaveSlot";
  static constexpr std::string_view SLLoadInfo = "Scene.Main.LoadSlot";
  static constexpr std::string_view SLSaveAl = "Scene.Main.Saved";
  static constexpr std::string_view SLLoadAl = "Scene.Main.ScreenLoaded";
  static constexpr std::string_view SLEmpty = "Scene.Main.SlotEmpty";
  static constexpr std::string_view SLSaveFailed = "Scene.Main.SaveSlotFailed";
  static constexpr std::string_view SLLoadFailed = "Scene.Main.LoadSlotFailed";
  // {0} is a placeholder to be filled in before display: 3 gives "Slot 3".
  static constexpr std::string_view SLName = "Slot {0}";
  // The slot limits are text, not numbers. Convert them before comparing, because as text "4"
  // sorts after "33".
  static constexpr std::string_view MaxSlot = "33";
  static constexpr std::string_view MinSlot = "1";
  // Shelf
  static constexpr std::string_view NameChar = "Scene.Main.NameChar";
  static constexpr std::string_view CreSlot = "Scene.Main.CreSlot";
  static constexpr std::string_view DelChar = "Scene.Main.DelChar";
  static constexpr std::string_view ModifyChar = "Scene.Main.ModifyChar";
  static constexpr std::string_view DelSlot = "Scene.Main.DelSlot";
  // Capture
  static constexpr std::string_view CapPermissionInfo = "Scene.Main.Permissions";
  static constexpr std::string_view CapPath = "Scene.Main.SavePath";
  static constexpr std::string_view CapFailed = "Scene.Main.CaptureFailed";
  // Opened pictures
  static constexpr std::string_view PictureAsk = "Scene.Main.PictureAsk";
  static constexpr std::string_view PictureNoStage = "Scene.Main.PictureNoStage";
  static constexpr std::string_view PictureDamaged = "Scene.Main.PictureDamaged";
  static constexpr std::string_view PictureUnreadable = "Scene.Main.PictureUnreadable";
  static constexpr std::string_view PictureLoadFailed = "Scene.Main.PictureLoadFailed";
  static constexpr std::string_view PictureNotOwned = "Scene.Main.PictureNotOwned";
  static constexpr std::string_view PictureTooFull = "Scene.Main.PictureTooFull";
  // Settings
  static constexpr std::string_view SetLocalButton1 = "Setting.Lang.Language";
  // Korean display text for using a coupon. Unlike the advert and wheel texts, it has no _Key
  // partner here.
  static constexpr std::string_view UserCupon = "쿠폰 사용하기";
  // Push
  static constexpr std::string_view SetPush = "Setting.Push.PushON";
  static constexpr std::string_view NSetPush = "Setting.Push.PushOFF";
  // The plain words ON and OFF, while SetPush and NSetPush are keys.
  static constexpr std::string_view PushButton1 = "ON";
  static constexpr std::string_view PushButton2 = "OFF";
  // Cloud
  static constexpr std::string_view SetCloudSave = "Setting.Cloud.Saved";
  static constexpr std::string_view SetCloudSaveFail = "Setting.Cloud.SaveFail";
  static constexpr std::string_view SetCloudLoadFail = "Setting.Cloud.LoadFail";
  static constexpr std::string_view CloudSaveText = "Setting.Cloud.SaveQ";
  static constexpr std::string_view CloudLoadText = "Setting.Cloud.LoadQ";
  static constexpr std::string_view CloudMsg = "Setting.Cloud.AllRemoved";
  static constexpr std::string_view CloudConnect = "Setting.Cloud.Connect";
  static constexpr std::string_view CloudSignInUnavailable = "Setting.Cloud.SignInUnavailable";
  static constexpr std::string_view LoginCanceled = "Texts.GoogleCanceled";
  static constexpr std::string_view LoginFaulted = "Texts.GoogleFailed";
  // Collections
  static constexpr std::string_view COMMING_SOON = "Collection.Coming";
  static constexpr std::string_view REWARD = "Collection.REWARD";
  static constexpr std::string_view NIsOnInfo = "Collection.CanGetColRew";
  static constexpr std::string_view IsOnInfo = "Collection.AcqCollRew";
  static constexpr std::string_view BounsStage = "Collection.Bonus";
  static constexpr std::string_view ReqInfo = "Collection.GetAllCol";
  static constexpr std::string_view ColGetPopup = "Collection.StageN_N";
  static constexpr std::string_view ColAllClGetPopup = "Collection.Cong";
  static constexpr std::string_view ColText1 = "Collection.GetAtStore";
  static constexpr std::string_view ColText2 = "Collection.ObtainFrom";
  // Shown as written, in English; the other collection constants are keys.
  static constexpr std::string_view ColLabel1 = "STAGE CLEAR!";
  // Daily reward
  static constexpr std::string_view DailyTitle = "출석 보상";
  // Korean for "receive"; DailyButton2 is "receive double", and DailyTitle above them is
  // "attendance reward".
  static constexpr std::string_view DailyButton1 = "받기";
  static constexpr std::string_view DailyButton2 = "두배 받기";
  // Keys for the three Korean daily texts above, in the same order.
  static constexpr std::string_view DailyTitle_Key = "Daily.Title";
  static constexpr std::string_view DailyButton1_Key = "Daily.Take";
  static constexpr std::string_view DailyButton2_Key = "Daily.TakeDouble";
  static constexpr std::string_view DailyDay = "Daily.Day";

  // The store search link of the publisher's other games (setting "links.moreGames").
  static std::string OpenURL();
};

}  // namespace meow
