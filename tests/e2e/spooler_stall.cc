// A spooler that takes every connection and never answers, or one that
// answers one byte every 0.2 s for ever, for the tests of printing to a
// spooler that hangs. It ends by itself after two minutes.
//
//   spooler_stall SOCKET           listen on the Unix socket SOCKET; prints
//                                  one line "accepted" (flushed) for each
//                                  connection taken
//   spooler_stall SOCKET trickle   the same, and each connection is answered
//                                  with the start of a reply that never ends
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  bool trickle = argc == 3 && std::strcmp(argv[2], "trickle") == 0;
  if ((argc != 2 && !trickle) || std::strlen(argv[1]) >= sizeof(sockaddr_un{}.sun_path)) {
    std::fprintf(stderr, "usage: spooler_stall SOCKET [trickle]\n");
    return 2;
  }
  alarm(120);
  int s = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, argv[1]);
  unlink(argv[1]);
  if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(s, 16) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  std::vector<int> kept;  // open and unread: the client waits for an answer
  for (;;) {
    pollfd listener = {s, POLLIN, 0};
    if (poll(&listener, 1, trickle ? 200 : -1) > 0) {
      int c = accept(s, nullptr, nullptr);
      if (c >= 0) {
        kept.push_back(c);
        std::printf("accepted\n");
        std::fflush(stdout);
        if (trickle) send(c, "HTTP/1.1 200 OK\r\nX-Slow: ", 25, MSG_NOSIGNAL);
      }
    }
    if (!trickle) continue;
    for (int c : kept) {
      char request[4096];
      while (recv(c, request, sizeof request, MSG_DONTWAIT) > 0) {
      }
      send(c, "a", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    }
  }
}
