#include "services/LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace meow {
namespace {

// Bounds what one client can make ReadHead hold; the size is tested before each recv, so a head
// can end up to 2047 bytes over.
constexpr std::size_t kMaxRequestBytes = 16 * 1024;

void Answer(int client, const char* status, const std::string& body) {
  const std::string reply = std::string("HTTP/1.1 ") + status +
                            "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
                            "Connection: close\r\nContent-Length: " +
                            std::to_string(body.size()) + "\r\n\r\n" + body;
  std::size_t sent = 0;
  while (sent < reply.size()) {
    // send may take only part of the reply, so the loop goes on from what is left. MSG_NOSIGNAL
    // makes a closed connection an error return instead of a SIGPIPE, which by default ends the
    // process.
    const ssize_t n = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
}

// The request head of one connection, or empty when it is not complete in time.
std::string ReadHead(int client, std::chrono::steady_clock::time_point deadline) {
  std::string head;
  // The blank line may arrive split over two reads, so the whole head is searched each time. A
  // head that reaches the size limit is returned without it.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestBytes) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return {};
    pollfd p{client, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 5000))) <= 0) return {};
    char buffer[2048];
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return {};
    head.append(buffer, static_cast<std::size_t>(n));
  }
  return head;
}

}  // namespace

LoopbackListener::~LoopbackListener() {
  if (socket_ >= 0) ::close(socket_);
}

bool LoopbackListener::Open(std::string* why) {
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname below reads back which one.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(socket_, 4) != 0 || ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (why) *why = std::string("cannot listen on 127.0.0.1: ") + std::strerror(errno);
    return false;
  }
  port_ = ntohs(address.sin_port);
  return true;
}

std::optional<std::string> LoopbackListener::WaitForCallback(std::chrono::steady_clock::time_point deadline,
                                                             const std::atomic<bool>& stop) {
  while (!stop && std::chrono::steady_clock::now() < deadline) {
    pollfd p{socket_, POLLIN, 0};
    // Waits at most 100 ms at a time, so a change of stop is noticed soon.
    if (::poll(&p, 1, 100) <= 0) continue;
    const int client = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    // Connections are handled one at a time, so a client that sends nothing may hold up the others
    // for five seconds at most.
    const std::string head = ReadHead(client, std::min(deadline, std::chrono::steady_clock::now() + std::chrono::seconds(5)));
    const std::string prefix = std::string("GET ") + kPath;
    const std::size_t lineEnd = head.find("\r\n");
    const std::string line = head.substr(0, lineEnd);
    const std::size_t space = line.find(' ', prefix.size());
    // The character after the path must be '?' or a space, so that /callbackx gets a 404.
    if (line.rfind(prefix, 0) == 0 && space != std::string::npos &&
        (line[prefix.size()] == '?' || line[prefix.size()] == ' ')) {
      Answer(client, "200 OK",
             "<!doctype html><meta charset=\"utf-8\"><title>Meowdrobe</title>"
             "<p>Sign-in finished. You can close this window and return to Meowdrobe.</p>");
      ::close(client);
      // For "GET /callback?code=1 HTTP/1.1" the target is "?code=1" and the result "code=1".
      // Without a query the result is an empty string, which is not the nullopt of a timeout.
      const std::string target = line.substr(prefix.size(), space - prefix.size());
      return target.empty() ? std::string() : target.substr(1);
    }
    Answer(client, "404 Not Found", "<!doctype html><p>Not found</p>");
    ::close(client);
  }
  return std::nullopt;
}

}  // namespace meow
