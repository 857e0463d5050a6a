// The precompiled header of the test suites is built with this otherwise empty file's target;
// every suite reuses it (see tests/CMakeLists.txt).
