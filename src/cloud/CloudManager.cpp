#include "cloud/CloudManager.h"

#include "data/StringInfo.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Time.h"
#include "services/UnavailableSignInProvider.h"

namespace meow {
namespace {

std::shared_ptr<SignInProvider>& ProviderSlot() {
  static std::shared_ptr<SignInProvider> provider;
  return provider;
}

}  // namespace

CloudManager* CloudManager::Instance = nullptr;

void CloudManager::SetSignInProvider(std::shared_ptr<SignInProvider> provider) {
  ProviderSlot() = std::move(provider);
}

std::shared_ptr<SignInProvider> CloudManager::Provider() {
  if (!ProviderSlot()) {
    if (!Settings::Get("signin.clientId").empty()) {
      Log::Warning("A sign-in client id is set but this build has no sign-in client; sign-in is not available");
    }
    ProviderSlot() = std::make_shared<UnavailableSignInProvider>();
  }
  return ProviderSlot();
}

void CloudManager::Awake() {
  if (!ClaimSingleInstance(*this, Instance)) return;
  Instance = this;
  owner_ = true;
  provider_ = Provider();
}

void CloudManager::OnDestroy() {
  if (owner_ && Instance == this) Instance = nullptr;
}

void CloudManager::Start() {
  if (!owner_) return;
  std::shared_ptr<Signals> signals = signals_;
  provider_->CheckDependencies([signals](DependencyStatus status) { signals->dependencies.Set(status); });
  StartRoutine(CoLoginWait());
}

void CloudManager::Update() {
  if (!owner_) return;
  if (!serviceCheckDone_ && signals_->dependencies.Ready()) FinishServiceCheck(signals_->dependencies.value);
  if (signals_->authStateDirty.exchange(false)) AuthStateChanged();
}

void CloudManager::FinishServiceCheck(DependencyStatus status) {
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
  if (current == user) return;
  signedIn = current.has_value();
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
    if (HasConnectedUser()) {
      Log::Info("Already Login");
      SetCanStart();
      co_return;
    }
    if (elapsed > 1.0f) break;
    elapsed += Time::FixedDeltaTime();
    co_await WaitFixedStep{};
  }
  std::shared_ptr<SignInTask> task = GoogleLoginProcessing();
  while (!task->done) co_await NextFrame{};
  Log::Info("New Login");
  SetCanStart();
}

std::shared_ptr<SignInTask> CloudManager::GoogleLoginProcessing() {
  auto task = std::make_shared<SignInTask>();
  StartRoutine(CoGoogleLogin(task));
  return task;
}

Routine CloudManager::CoGoogleLogin(std::shared_ptr<SignInTask> task) {
  if (!provider_->IsConfigured()) provider_->Configure(Settings::Get("signin.clientId"));

  auto google = std::make_shared<PendingResult<GoogleSignInResult>>();
  provider_->SignInWithGoogle([google](GoogleSignInResult result) { google->Set(std::move(result)); });
  while (!google->Ready()) co_await NextFrame{};

  const GoogleSignInResult& signIn = google->value;
  switch (signIn.status) {
    case SignInStatus::Unavailable:
      Log::Info("Google sign-in is not available in this build");
      task->Finish(SignInStatus::Unavailable);
      co_return;
    case SignInStatus::Cancelled:
      ShowIntroAlert(StringInfo::LoginCanceled);
      task->Finish(SignInStatus::Cancelled);
      StartRoutine(CoWaitCanStart());
      co_return;
    case SignInStatus::Failed:
      ShowIntroAlert(StringInfo::LoginFaulted);
      Log::Error("Google sign-in failed: " + signIn.error);
      task->Finish(SignInStatus::Failed);
      StartRoutine(CoWaitCanStart());
      co_return;
    case SignInStatus::Succeeded:
      break;
  }
  task->Finish(SignInStatus::Succeeded);

  Log::Info("Credential provider: " + provider_->CredentialProvider());
  auto auth = std::make_shared<PendingResult<AuthResult>>();
  provider_->SignInWithCredential(signIn.idToken, [auth](AuthResult result) { auth->Set(std::move(result)); });
  while (!auth->Ready()) co_await NextFrame{};

  const AuthResult& result = auth->value;
  if (result.status == SignInStatus::Succeeded && result.user) {
    AuthStateChanged();  // the backend's own state change may still be on its way
    if (!user) {
      user = result.user;
      signedIn = true;
    }
    Log::Info("Google User signed in successfully: " + result.user->displayName + " (" + result.user->userId + ")");
    co_return;
  }
  if (result.status == SignInStatus::Cancelled) {
    Log::Info("Google Login authTask.IsCanceled");
    ShowIntroAlert(StringInfo::LoginCanceled);
  } else {
    Log::Error("Google Login authTask.IsFaulted");
    ShowIntroAlert(StringInfo::LoginFaulted);
  }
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
  Log::Warning("Push messaging is not connected in this build; the subscription is unchanged");
}

}  // namespace meow
