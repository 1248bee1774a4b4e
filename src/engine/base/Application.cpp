/*
 * Holds the process-wide quit flag, hands web pages and folders to the desktop, and picks the
 * interface language from the locale. OpenURL and OpenFolder each check their argument first and
 * then pass a string to one shared, replaceable opener. The default opener spawns xdg-open and
 * returns at once, so true means that the program was started, not that anything was shown.
 */
#include "engine/base/Application.h"

#include "engine/base/Log.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

extern char** environ;

namespace meow {
namespace {

// Atomic, so one thread may ask to quit while another polls.
std::atomic<bool> quitRequested{false};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Starts xdg-open with the URL as its only argument (no shell) and reaps it
// in the background.
bool OpenWithDesktop(const std::string& url) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child reads end of file from /dev/null instead of sharing this process's standard input.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // posix_spawnp takes non-const char pointers, so both strings are local mutable copies.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns its error number directly, so strerror gets that value and not errno.
  if (error != 0) {
    Log::Error(std::string("Application: cannot start xdg-open: ") + std::strerror(error));
    return false;
  }
  // A child that has exited stays a zombie until it is waited for, and waiting here would block
  // the caller. The pid is captured by value because this function returns before the thread is
  // done.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

Application::UrlOpener& Opener() {
  static Application::UrlOpener opener = OpenWithDesktop;
  return opener;
}

}  // namespace

void Application::Quit() { quitRequested = true; }

bool Application::QuitRequested() { return quitRequested; }

bool Application::IsWebUrl(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view scheme = url.substr(0, colon);
  if (!EqualsIgnoringCase(scheme, "http") && !EqualsIgnoringCase(scheme, "https")) return false;
  const std::string_view rest = url.substr(colon + 1);
  if (!rest.starts_with("//")) return false;
  const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
  if (authority.empty()) return false;
  // Covers the whole URL, not just the authority; bytes above 0x7F are let through.
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) return false;
  }
  return true;
}

bool Application::OpenURL(std::string_view url) {
  if (!IsWebUrl(url)) {
    Log::Warning("Application: refused to open a URL that is not http or https");
    return false;
  }
  // Calling an empty std::function throws, so an opener set to nothing makes this return false
  // instead.
  return Opener() && Opener()(std::string(url));
}

bool Application::OpenFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  // The error_code overload reports a failed lookup as false instead of throwing.
  if (!folder.is_absolute() || !std::filesystem::is_directory(folder, ec)) {
    Log::Warning("Application: refused to open something that is not a local folder");
    return false;
  }
  return Opener() && Opener()(folder.string());
}

void Application::SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

std::string Application::LanguageFromLocale(std::string_view locale) {
  // "ko_KR.UTF-8" is cut to "ko"; without a separator the whole text is the code.
  const std::string_view code = locale.substr(0, locale.find_first_of("_.@-"));
  if (EqualsIgnoringCase(code, "ko")) return "Korean";
  if (EqualsIgnoringCase(code, "ja")) return "Japanese";
  return "English";
}

std::string Application::SystemLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset. The first non-empty one decides, even when its language
    // maps to "English".
    if (value != nullptr && *value != '\0') return LanguageFromLocale(value);
  }
  return "English";
}

}  // namespace meow
