// The start-up floor: the smallest C++ program that greets, built like the game.

#include <iostream>

int main() {
    std::cout << "Hello, world!\n";
    return 0;
}
