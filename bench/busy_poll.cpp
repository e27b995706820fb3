// The baseline for the idle benchmark: a wait for a key as a literal busy
// poll, which asks the terminal for input without blocking, over and over.

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

int main() {
  termios saved{};
  const bool tty = ::tcgetattr(0, &saved) == 0;
  if (tty) {
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    ::tcsetattr(0, TCSANOW, &raw);
  }
  ::fcntl(0, F_SETFL, ::fcntl(0, F_GETFL) | O_NONBLOCK);
  char c = 0;
  while (::read(0, &c, 1) != 1) {
  }
  if (tty) ::tcsetattr(0, TCSANOW, &saved);
  return 0;
}
