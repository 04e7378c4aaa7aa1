/* A stand-in for the spooler's library (libcups.so.2), built by the
   spooler fault test: every function the printer code looks up, none of
   which answers. One of:
     FAULT_CONNECT   the connection faults (SIGSEGV)
     HANG_CONNECT    the connection never returns
     SLOW_LOAD       loading takes 2 s (the file named by STAND_IN_MARK is
                     made when it starts); then the connection never returns
     HANG_LOAD       loading never returns */
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#if defined(SLOW_LOAD) || defined(HANG_LOAD)
__attribute__((constructor)) static void load(void) {
  const char* mark = getenv("STAND_IN_MARK");
  if (mark) close(open(mark, O_CREAT | O_WRONLY, 0644));
#ifdef SLOW_LOAD
  sleep(2);
#else
  for (;;) pause();
#endif
}
#endif

void* httpConnect2(void) {
#ifdef FAULT_CONNECT
  *(volatile int*)0 = 1;
#endif
  for (;;) pause();
}
void httpSetTimeout(void) {}
void httpClose(void) {}
const char* cupsServer(void) { return "/nonexistent"; }
int ippPort(void) { return 631; }
int cupsEncryption(void) { return 0; }
void* cupsGetNamedDest(void) { return NULL; }
int cupsGetDests2(void) { return 0; }
void cupsFreeDests(void) {}
int cupsCreateJob(void) { return 0; }
int cupsStartDocument(void) { return 0; }
int cupsWriteRequestData(void) { return 0; }
int cupsFinishDocument(void) { return 0; }
int cupsCancelJob2(void) { return 0; }
int cupsLastError(void) { return 0; }
void cupsSetPasswordCB2(void) {}
