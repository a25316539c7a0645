// Stands in for the office suite's process: it sleeps for a minute unless it is ended. (A
// minute, so that one left behind by a failing test does not hold the test run up for long.)
#include <chrono>
#include <thread>

int main()
{
    std::this_thread::sleep_for(std::chrono::minutes(1));
}
