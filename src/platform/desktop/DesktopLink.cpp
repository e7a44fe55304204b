// Keeps the desktop library non-empty before its front-end sources exist.
namespace eng::desktop {
int link_anchor() { return 0; }
}  // namespace eng::desktop
