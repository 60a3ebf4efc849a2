# The tests of the code that starts threads, which the thread sanitizer's build runs: beside what they play, their
# fixtures and the test server.
set(THREAD_TEST_SOURCES
    tests/support/*.cpp
    # the state that threads make on first use
    tests/base/lifetime_test.cpp
    # the tables read aside, on several threads
    tests/tables/loader_test.cpp
    # the art's workers, its rules read aside and the kept pictures' writer
    tests/engine/art_test.cpp
    # the effects rendered and the tunes loaded on threads of their own
    tests/engine/sound_test.cpp
    # the store written in the background, by the device and by the local server
    tests/host/device_store_test.cpp
    tests/localserver/server_test.cpp
    # the start, which reads the tables, the rules, the picture files and the libraries aside
    tests/app/start_test.cpp
    # the package unpacked aside, and the test server's thread
    tests/features/update_test.cpp
    tests/features/old_updater_test.cpp)
