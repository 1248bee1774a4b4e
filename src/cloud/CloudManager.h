#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cloud/CloudOutcome.h"
#include "cloud/CloudTransfer.h"
#include "cloud/PendingResult.h"
#include "cloud/PushSubscription.h"
#include "cloud/SignInTask.h"
#include "engine/core/Behaviour.h"
#include "services/ObjectStore.h"
#include "services/MessagingService.h"
#include "services/SignInProvider.h"

namespace meow {

// The cloud backend service: its set-up, the player's sign-in and the cloud
// copy of the three save files. Provider
// callbacks may come on other threads; they only write flags, and the work
// runs here on the main thread.
class CloudManager : public Behaviour {
 public:
  using AlertSink = std::function<void(const std::string& text)>;

  static CloudManager* Instance;

  // The sign-in used by managers started from now on; the default has no
  // sign-in client unless one is configured.
  static void SetSignInProvider(std::shared_ptr<SignInProvider> provider);
  static std::shared_ptr<SignInProvider> Provider();
  // The file store used by managers started from now on; the default comes
  // from the settings (CloudStoreSettings).
  // The push messaging used by managers started from now on; the default
  // is the MQTT broker of the settings (none when unset).
  static void SetMessagingService(std::shared_ptr<MessagingService> service);
  static std::shared_ptr<MessagingService> Messaging();
  static void SetObjectStore(std::shared_ptr<ObjectStore> store);
  static std::shared_ptr<ObjectStore> Store();

  bool appReady = false;  // the service check found every dependency
  std::optional<AuthUser> user;
  bool signedIn = false;

  // The sign-in check has ended one way or the other (the intro's start gate).
  bool CanStart() const { return canStart_; }
  // Where sign-in messages go (the intro screen's alert while it is shown).
  void SetIntroAlert(AlertSink sink) { introAlert_ = std::move(sink); }
  bool HasConnectedUser() const { return signedIn && user && !user->isAnonymous; }

  std::shared_ptr<SignInTask> GoogleLoginProcessing();
  void AuthStateChanged();
  void SignOut();
  void UserDelete();
  void SubscribeMessage(bool on);

  // Uploads the three save files and then their manifest; the task fails
  // when any of them was not stored.
  std::shared_ptr<CloudTask> PomletDataUpload();
  // Restores the three save files: all are downloaded and checked against
  // the manifest and as documents first; only then are the current files
  // copied into a dated backup folder and all three replaced. On any
  // failure no local file changes.
  std::shared_ptr<CloudTask> PomletDataDownload();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Routine CoLoginWait();
  Routine CoGoogleLogin(std::shared_ptr<SignInTask> task);
  Routine CoWaitCanStart();
  // A cancelled or failed sign-in: the intro alert tells the player, the task ends, the start opens.
  void EndUnsuccessfulSignIn(SignInTask& task, SignInStatus status);
  Routine CoUserDelete();
  Routine CoUpload(std::shared_ptr<CloudTask> task, std::vector<SaveFileBytes> files);
  Routine CoDownload(std::shared_ptr<CloudTask> task, std::vector<SaveFileBytes> files);
  // The three save files of the data store in their cloud order, without
  // bytes; empty when there is no data store.
  static std::vector<SaveFileBytes> SaveFiles();
  // The connected user's id when it may be used in a storage path, else
  // empty (with a warning).
  std::string StorageUserId() const;
  void FinishServiceCheck(DependencyStatus status);
  void ShowIntroAlert(std::string_view key);
  void SetCanStart() { canStart_ = true; }

  struct Signals {
    std::atomic<bool> authStateDirty{false};
    PendingResult<DependencyStatus> dependencies;
  };

  std::shared_ptr<SignInProvider> provider_;
  std::shared_ptr<ObjectStore> store_;
  std::unique_ptr<PushSubscription> push_;
  std::shared_ptr<Signals> signals_ = std::make_shared<Signals>();
  bool serviceCheckDone_ = false;
  bool canStart_ = false;
  AlertSink introAlert_;
  bool owner_ = false;
};

}  // namespace meow
