#pragma once
// The ad networks a program's game code talks to. A device binding installs the real SDKs; until
// one does (desktop, headless, tests) both are the program's AdSandbox.
namespace eng {

class MobileAdNetwork;
class Program;
class UnitAdNetwork;

[[nodiscard]] MobileAdNetwork& mobile_ads(Program& program);
[[nodiscard]] UnitAdNetwork& unit_ads(Program& program);
// Not owned; null puts the sandbox back.
void install_ad_networks(Program& program, MobileAdNetwork* mobile, UnitAdNetwork* unit);

}  // namespace eng
