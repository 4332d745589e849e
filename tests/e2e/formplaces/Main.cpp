// formplaces FILE [NAME]: where a window description puts its controls, for the real-window tests.
#include "FormPlaces.h"

#include <iostream>

int main(int argc, char** argv) {
    return formplaces::Run({argv + 1, argv + argc}, std::cout, std::cerr);
}
