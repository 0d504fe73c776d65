// A shared library that calls a function no library defines: opening it with every symbol bound
// at once must fail.
extern "C" int quendix_fixture_nowhere();
extern "C" int quendix_fixture_calls_nowhere() { return quendix_fixture_nowhere() + 1; }
