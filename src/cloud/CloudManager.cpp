/*
 * Signs the player in and copies the save files to and from cloud storage. Provider callbacks only
 * write to shared signals or pending results, which Update and the routines poll frame by frame;
 * AuthStateChanged then brings the user field in line with the provider. Uploads and downloads run
 * on a worker thread with their own copies of the data, while a routine waits and finishes the
 * task the caller holds. Saves are flushed before files are read or replaced, so that disk and
 * game agree.
 */
#include "cloud/CloudManager.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <future>

#include "cloud/CloudPaths.h"
#include "cloud/CloudStoreSettings.h"
#include "cloud/SaveFileReplacer.h"
#include "cloud/SignInSettings.h"
#include "data/StringInfo.h"
#include "data/XMLManager.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Time.h"
#include "services/MqttMessagingService.h"

namespace meow {
namespace {

// The three slots are static and outlive any one manager. A service set before first use is kept;
// otherwise the matching getter makes the default one.
std::shared_ptr<SignInProvider>& ProviderSlot() {
  static std::shared_ptr<SignInProvider> provider;
  return provider;
}

std::shared_ptr<MessagingService>& MessagingSlot() {
  static std::shared_ptr<MessagingService> service;
  return service;
}

std::shared_ptr<ObjectStore>& StoreSlot() {
  static std::shared_ptr<ObjectStore> store;
  return store;
}

// A folder of its own for the files one restore replaces:
// XML/Backup/<local date and time>-cloud[-n].
std::filesystem::path RestoreBackupFolder() {
  // Only picks a free name. A second restore within the same second gets "-cloud-2" if the first
  // folder exists, the next "-cloud-3". An error from exists() counts as not existing and ends the
  // loop.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H%M%S", &local);
  const std::filesystem::path base = XmlDocuments::DataFolder() / "Backup";
  std::filesystem::path folder = base / (std::string(stamp) + "-cloud");
  std::error_code error;
  for (int n = 2; std::filesystem::exists(folder, error); ++n) folder = base / (std::string(stamp) + "-cloud-" + std::to_string(n));
  return folder;
}

template <class T>
bool IsReady(const std::future<T>& future) {
  // A zero wait only asks for the state and never blocks the frame. It needs futures started with
  // std::launch::async, since a deferred one would never report ready.
  return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

CloudManager* CloudManager::Instance = nullptr;

void CloudManager::SetObjectStore(std::shared_ptr<ObjectStore> store) { StoreSlot() = std::move(store); }

std::shared_ptr<ObjectStore> CloudManager::Store() {
  if (!StoreSlot()) StoreSlot() = CloudStoreSettings::Make();
  return StoreSlot();
}

void CloudManager::SetSignInProvider(std::shared_ptr<SignInProvider> provider) {
  ProviderSlot() = std::move(provider);
}

void CloudManager::SetMessagingService(std::shared_ptr<MessagingService> service) {
  MessagingSlot() = std::move(service);
}

std::shared_ptr<MessagingService> CloudManager::Messaging() {
  if (!MessagingSlot()) MessagingSlot() = std::make_shared<MqttMessagingService>(MqttBroker::FromSettings());
  return MessagingSlot();
}

std::shared_ptr<SignInProvider> CloudManager::Provider() {
  if (!ProviderSlot()) ProviderSlot() = SignInSettings::Make();
  return ProviderSlot();
}

void CloudManager::Awake() {
  // An object that does not get the claim stops here without provider, store or push subscription,
  // which is why Start and Update test owner_ first.
  if (!ClaimSingleInstance(*this, Instance)) return;
  Instance = this;
  owner_ = true;
  provider_ = Provider();
  // Provider and store are taken once here, so setting another one later does not reach a manager
  // that is already awake.
  store_ = Store();
  push_ = std::make_unique<PushSubscription>(Messaging());
}

void CloudManager::OnDestroy() {
  push_.reset();
  // Only the owner clears the pointer, so destroying a duplicate leaves the live instance
  // reachable.
  if (owner_ && Instance == this) Instance = nullptr;
}

void CloudManager::Start() {
  if (!owner_) return;
  // The callback holds the signals and not this object, so an answer that comes after the manager
  // is destroyed still has somewhere valid to go.
  std::shared_ptr<Signals> signals = signals_;
  provider_->CheckDependencies([signals](DependencyStatus status) { signals->dependencies.Set(status); });
  StartRoutine(CoLoginWait());
}

void CloudManager::Update() {
  if (!owner_) return;
  if (!serviceCheckDone_ && signals_->dependencies.Ready()) FinishServiceCheck(signals_->dependencies.value);
  // exchange clears the flag before the state is read. A change reported during the handling sets
  // it again and is picked up on the next frame.
  if (signals_->authStateDirty.exchange(false)) AuthStateChanged();
  if (push_) push_->Update();
}

void CloudManager::FinishServiceCheck(DependencyStatus status) {
  // Set first and never cleared here, so Update runs this step once. The listener below is
  // registered even when the dependencies are not available.
  serviceCheckDone_ = true;
  appReady = status == DependencyStatus::Available;
  if (appReady) {
    Log::Info("Cloud services are ready");
  } else {
    Log::Error("Could not resolve all cloud service dependencies: Missing");
  }
  std::shared_ptr<Signals> signals = signals_;
  provider_->SetAuthStateListener([signals] { signals->authStateDirty = true; });
  AuthStateChanged();  // the current user as the service sees it now
}

void CloudManager::AuthStateChanged() {
  std::optional<AuthUser> current = provider_->CurrentUser();
  // Repeated notices about the same state end here, so this can be called freely, from the
  // listener flag as well as directly after a sign-in.
  if (current == user) return;
  signedIn = current.has_value();
  // Logged before user is overwritten, while the old id is still there.
  if (!signedIn && user) Log::Info("Signed out " + user->userId);
  user = std::move(current);
  if (signedIn) {
    SetCanStart();
    Log::Info("Signed in " + user->userId);
  }
}

Routine CloudManager::CoLoginWait() {
  Log::Info("진입");
  float elapsed = 0;
  while (true) {
    // Gives an existing session about a second to show up before a new sign-in starts. The user is
    // checked before the time, so the last pass still counts: with a step of 0.25 the loop waits
    // five times, reaches 1.25 and leaves.
    if (HasConnectedUser()) {
      Log::Info("Already Login");
      SetCanStart();
      co_return;
    }
    if (elapsed > 1.0f) break;
    elapsed += Time::FixedDeltaTime();
    co_await WaitFixedStep{};
  }
  // The status is not looked at: the start is released after a failed or cancelled sign-in too.
  std::shared_ptr<SignInTask> task = GoogleLoginProcessing();
  while (!task->done) co_await NextFrame{};
  Log::Info("New Login");
  SetCanStart();
}

std::shared_ptr<SignInTask> CloudManager::GoogleLoginProcessing() {
  // The routine and the caller share the task, so the caller can poll it after this returns.
  auto task = std::make_shared<SignInTask>();
  StartRoutine(CoGoogleLogin(task));
  return task;
}

Routine CloudManager::CoGoogleLogin(std::shared_ptr<SignInTask> task) {
  if (!provider_->IsConfigured()) provider_->Configure(Settings::Get("signin.clientId"));

  auto google = std::make_shared<PendingResult<GoogleSignInResult>>();
  provider_->SignInWithGoogle([google](GoogleSignInResult result) { google->Set(std::move(result)); });
  while (!google->Ready()) co_await NextFrame{};

  // The reference stays valid across the later waits because the routine keeps its own pointer to
  // the result.
  const GoogleSignInResult& signIn = google->value;
  switch (signIn.status) {
    case SignInStatus::Unavailable:
      Log::Info("Google sign-in is not available in this build");
      // Ends without an alert or a delayed start; CoLoginWait, waiting on the task, releases the
      // start itself.
      task->Finish(SignInStatus::Unavailable);
      co_return;
    case SignInStatus::Cancelled:
      EndUnsuccessfulSignIn(*task, SignInStatus::Cancelled);
      co_return;
    case SignInStatus::Failed:
      Log::Error("Google sign-in failed: " + signIn.error);
      EndUnsuccessfulSignIn(*task, SignInStatus::Failed);
      co_return;
    case SignInStatus::Succeeded:
      break;
  }
  Log::Info("Credential provider: " + provider_->CredentialProvider());
  auto auth = std::make_shared<PendingResult<AuthResult>>();
  provider_->SignInWithCredential(signIn.idToken, [auth](AuthResult result) { auth->Set(std::move(result)); });
  while (!auth->Ready()) co_await NextFrame{};

  const AuthResult& result = auth->value;
  if (result.status == SignInStatus::Succeeded && result.user) {
    AuthStateChanged();  // the backend's own state change may still be on its way
    // If the provider still reports no current user, the one from the sign-in result is taken
    // over.
    if (!user) {
      user = result.user;
      signedIn = true;
    }
    Log::Info("Google User signed in successfully: " + result.user->displayName + " (" + result.user->userId + ")");
    task->Finish(SignInStatus::Succeeded);
    co_return;
  }
  if (result.status == SignInStatus::Cancelled) {
    Log::Info("Google Login authTask.IsCanceled");
    EndUnsuccessfulSignIn(*task, SignInStatus::Cancelled);
  } else {
    Log::Error("Google Login authTask.IsFaulted");
    EndUnsuccessfulSignIn(*task, SignInStatus::Failed);
  }
}

void CloudManager::EndUnsuccessfulSignIn(SignInTask& task, SignInStatus status) {
  ShowIntroAlert(status == SignInStatus::Cancelled ? StringInfo::LoginCanceled : StringInfo::LoginFaulted);
  task.Finish(status);
  // The task is finished first and the start is released 0.1 seconds later, also for callers that
  // do not wait on the task.
  StartRoutine(CoWaitCanStart());
}

Routine CloudManager::CoWaitCanStart() {
  co_await WaitSeconds{0.1f};
  SetCanStart();
}

void CloudManager::ShowIntroAlert(std::string_view key) {
  if (introAlert_) introAlert_(Localization::Get(key));
}

void CloudManager::SignOut() {
  // user is not cleared here; AuthStateChanged does that once the provider reports the change.
  if (provider_->CurrentUser()) provider_->SignOut();
}

void CloudManager::UserDelete() {
  if (provider_->CurrentUser()) StartRoutine(CoUserDelete());
}

Routine CloudManager::CoUserDelete() {
  auto result = std::make_shared<PendingResult<SignInStatus>>();
  provider_->DeleteUser([result](SignInStatus status) { result->Set(status); });
  while (!result->Ready()) co_await NextFrame{};
  if (result->value != SignInStatus::Succeeded) Log::Error("Deleting the account did not complete");
}

void CloudManager::SubscribeMessage(bool on) {
  Log::Info(std::string("Nomal 구독 상태") + (on ? "True" : "False"));
  if (!user) return;
  if (push_) push_->Request(on, user->userId);
}

// Lists name, local path and empty bytes for each save file; upload fills the bytes from disk,
// download from the store. An empty list means there is no data store, and both callers refuse the
// transfer.
std::vector<SaveFileBytes> CloudManager::SaveFiles() {
  XMLManager* xml = XMLManager::Instance();
  if (!xml) return {};
  // The files are read or replaced next: every queued save goes in first.
  xml->FlushSaves();
  return {{std::string(XmlDocuments::xmlFileName), xml->gameDataPath, {}},
          {std::string(XmlDocuments::xmlUserName), xml->userDataPath, {}},
          {std::string(XmlDocuments::xmlUserHaveName), xml->userHaveDataPath, {}}};
}

std::string CloudManager::StorageUserId() const {
  if (!HasConnectedUser()) {
    Log::Warning("Cloud save: no account is connected");
    return {};
  }
  // The id becomes part of a storage path, so an unsuitable one is turned into an empty string,
  // which the callers treat as a refusal.
  if (!CloudPaths::IsValidUserId(user->userId)) {
    Log::Warning("Cloud save refused: the account id cannot be used in a storage path");
    return {};
  }
  return user->userId;
}

std::shared_ptr<CloudTask> CloudManager::PomletDataUpload() {
  auto task = std::make_shared<CloudTask>();
  const std::string userId = StorageUserId();
  std::vector<SaveFileBytes> files = SaveFiles();
  if (userId.empty() || files.empty()) {
    task->Set(CloudOutcome::Refuse("no usable account or data store"));
    return task;
  }
  // All files are read here, before the worker starts, so later saves cannot mix into the upload.
  // One unreadable file fails the whole task before anything is sent.
  for (SaveFileBytes& file : files) {
    std::optional<std::string> bytes = AtomicFile::ReadAll(file.localPath);
    if (!bytes) {
      Log::Error("Cloud save: cannot read " + file.localPath);
      task->Set(CloudOutcome::Fail("cannot read " + file.name));
      return task;
    }
    file.bytes = std::move(*bytes);
  }
  StartRoutine(CoUpload(task, std::move(files)));
  return task;
}

Routine CloudManager::CoUpload(std::shared_ptr<CloudTask> task, std::vector<SaveFileBytes> files) {
  // The worker gets its own store pointer, id and bytes and never touches this object, so a
  // sign-out during the transfer does not change where the data goes.
  std::shared_ptr<ObjectStore> store = store_;
  const std::string userId = user->userId;
  std::future<CloudOutcome> upload = std::async(std::launch::async, [store, userId, files = std::move(files)] {
    return CloudTransfer::Upload(*store, userId, files);
  });
  while (!IsReady(upload)) co_await NextFrame{};
  // Ready by now, so get() does not block the frame.
  CloudOutcome outcome = upload.get();
  if (!outcome.Succeeded()) Log::Error("Cloud save failed: " + outcome.error);
  task->Set(std::move(outcome));
}

std::shared_ptr<CloudTask> CloudManager::PomletDataDownload() {
  auto task = std::make_shared<CloudTask>();
  const std::string userId = StorageUserId();
  std::vector<SaveFileBytes> files = SaveFiles();
  if (userId.empty() || files.empty()) {
    task->Set(CloudOutcome::Refuse("no usable account or data store"));
    return task;
  }
  StartRoutine(CoDownload(task, std::move(files)));
  return task;
}

Routine CloudManager::CoDownload(std::shared_ptr<CloudTask> task, std::vector<SaveFileBytes> files) {
  std::shared_ptr<ObjectStore> store = store_;
  const std::string userId = user->userId;
  using Result = std::pair<CloudOutcome, std::vector<SaveFileBytes>>;
  // mutable lets Download fill the captured list, which is then handed back together with the
  // outcome.
  std::future<Result> download = std::async(std::launch::async, [store, userId, files = std::move(files)]() mutable {
    CloudOutcome outcome = CloudTransfer::Download(*store, userId, files, XmlDocuments::SaveFileProblem);
    return Result{std::move(outcome), std::move(files)};
  });
  while (!IsReady(download)) co_await NextFrame{};
  Result result = download.get();
  // A failed download leaves before ReplaceAll, so no local file is replaced.
  if (!result.first.Succeeded()) {
    Log::Error("Cloud restore failed: " + result.first.error);
    task->Set(std::move(result.first));
    co_return;
  }
  // Nothing queued may land over the restored files.
  if (XMLManager* xml = XMLManager::Instance()) xml->FlushSaves();
  std::vector<SaveFileReplacer::Target> targets;
  // The bytes are moved out, so result.second holds no usable content after this loop.
  for (SaveFileBytes& file : result.second) targets.push_back({file.localPath, std::move(file.bytes)});
  const std::filesystem::path backup = RestoreBackupFolder();
  std::string why;
  // The task reports success only once every target has been replaced; otherwise it carries the
  // reason from why.
  if (!SaveFileReplacer::ReplaceAll(targets, backup, &why)) {
    Log::Error("Cloud restore failed: " + why);
    task->Set(CloudOutcome::Fail(why));
    co_return;
  }
  Log::Info("Cloud restore: the save files are replaced; the old ones are in " + backup.string());
  task->Set({CloudStatus::Succeeded, {}});
}

}  // namespace meow
