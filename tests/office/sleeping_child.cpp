// Stands in for the office suite's process: it sleeps for ten minutes unless it is ended.
#include <chrono>
#include <thread>

int main()
{
    std::this_thread::sleep_for(std::chrono::minutes(10));
}
