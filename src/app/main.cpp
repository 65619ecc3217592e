// The quorvanta program: the IDE stand-in that hosts the add-in.
#include <iostream>

int main() {
    std::cout << "Quorvanta " << QV_VERSION << "\n"
              << "Quorvanta - Visual Basic Add-in\n";
    return 0;
}
