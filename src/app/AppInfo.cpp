// The runner's sources join this library as they arrive.
namespace app {
const char* program_name() { return "prankhouse"; }
}  // namespace app
