// veltorune-tool: the asset builders and the data checker.
#include <iostream>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::cout << "veltorune-tool: no commands yet\n";
  return 0;
}
