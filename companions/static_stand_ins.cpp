// Stand-ins, in the statically linked openssl.exe, for the C library's module loader and name
// lookups, which libcrypto's objects for loadable modules and sockets call. Those objects come
// with every static link of libcrypto (each BIO brings the socket BIOs with it), but the
// commands that openssl.exe does itself load no module and resolve no name, and everything
// else runs as Debian's openssl. Called from a static program, the C library's own functions
// would need at run time the shared C library of the very build that linked it (the linker
// warns of that for each); the link wraps libcrypto's calls to them (--wrap) into these, which
// fail at once.
#include <dlfcn.h>
#include <netdb.h>

extern "C" {

void* __wrap_dlopen(const char*, int) { return nullptr; }

int __wrap_getaddrinfo(const char*, const char*, const addrinfo*, addrinfo**) { return EAI_FAIL; }

hostent* __wrap_gethostbyname(const char*) {
  h_errno = NO_RECOVERY;
  return nullptr;
}

}  // extern "C"
