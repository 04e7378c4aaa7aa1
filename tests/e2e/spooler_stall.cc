// A spooler that takes every connection and never answers, for the tests
// of printing to a spooler that hangs. It ends by itself after two minutes.
//
//   spooler_stall SOCKET   listen on the Unix socket SOCKET; prints one line
//                          "accepted" (flushed) for each connection taken
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2 || std::strlen(argv[1]) >= sizeof(sockaddr_un{}.sun_path)) {
    std::fprintf(stderr, "usage: spooler_stall SOCKET\n");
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
    int c = accept(s, nullptr, nullptr);
    if (c < 0) continue;
    kept.push_back(c);
    std::printf("accepted\n");
    std::fflush(stdout);
  }
}
