// A shared library with one function, for the loader's tests: it answers 42.
extern "C" int quendix_fixture_answer() { return 42; }
