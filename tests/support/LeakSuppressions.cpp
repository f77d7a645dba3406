// Leaks inside libraries of the system that the tests cannot mend, for the sanitizer build's
// leak checker (which asks the program for this list when it starts).
extern "C" const char* __lsan_default_suppressions() {
  // libpq keeps the result of a query that a restarting PostgreSQL cut off; libpqxx 6.4 never
  // frees it.
  return "leak:libpq.so\n";
}
