/*
 * Runs a table of addresses through a policy and compares each verdict, then swaps the store
 * scheme on a live policy. A verdict holds a flag and a reason and also converts to bool, which
 * the single checks rely on. The second test changes one object between checks, so the order of
 * its statements matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/device/AddressPolicy.h"

using eng::AddressPolicy;

TEST(AddressPolicy, AllowsWebAndStoreAddressesOnly) {
  struct Case {
    std::string address;
    bool allowed;
    const char* reason_part;  // for refusals
  };
  // Each refusal is matched by a fragment of its reason, so a row also fails when the address is
  // refused on other grounds. The row with a NUL byte gives its length, 14 (12 characters, the
  // NUL, 'a'), because a plain literal would end at the NUL.
  const Case cases[] = {
      {"https://example.com/privacy", true, ""},
      {"http://example.com", true, ""},
      {"HTTPS://ok.example/", true, ""},
      {"https://user@example.com:8443/a?b=c#d", true, ""},
      {"https://[::1]:8080/", true, ""},
      {"market://details?id=com.a.b", true, ""},
      {"MARKET://details?id=com.a.b", true, ""},
      {"", false, "empty"},
      {"javascript:alert(1)", false, "'javascript'"},
      {"file:///etc/passwd", false, "'file'"},
      {"itms-apps://itunes/app", false, "'itms-apps'"},
      {"example.com/page", false, "no scheme"},
      {"-https://a.b/", false, "no scheme"},
      {"https://x.y/a b", false, "space"},
      {"https://x.y/\"q", false, "quote"},
      {"https://x.y/'q", false, "quote"},
      {"https://x.y/\\q", false, "backslash"},
      {"https://x.y/\nInjected", false, "control"},
      {std::string("https://x.y/\0a", 14), false, "control"},
      {"https://", false, "no host"},
      {"https:///path", false, "no host"},
      {"https://user@/path", false, "no host"},
      {"https:example.com", false, "'//'"},
      {"https://x.y:port/", false, "port"},
      {"market:", false, "nothing after"},
      {"https://x.y/" + std::string(AddressPolicy::kMaxLength, 'a'), false, "longer than 2048"},
  };
  const AddressPolicy policy;
  for (const Case& c : cases) {
    const auto v = policy.check(c.address);
    EXPECT_EQ(v.allowed, c.allowed) << c.address << " (" << v.reason << ")";
    if (!c.allowed) {
      EXPECT_NE(v.reason.find(c.reason_part), std::string::npos) << c.address << ": " << v.reason;
    }
  }
  // The prefix has 12 characters, so the total is exactly kMaxLength and still accepted; the
  // table's last row is 12 over.
  EXPECT_TRUE(policy.check("https://x.y/" + std::string(AddressPolicy::kMaxLength - 12, 'a')));
}

TEST(AddressPolicy, StoreSchemeIsASetting) {
  AddressPolicy policy("itms-apps");
  EXPECT_TRUE(policy.check("itms-apps://app/id1"));
  EXPECT_FALSE(policy.check("market://details?id=com.a.b"));
  // The change counts from the next check on, and web addresses do not depend on it.
  policy.set_store_scheme("");
  EXPECT_FALSE(policy.check("itms-apps://app/id1"));
  EXPECT_TRUE(policy.check("https://ok.example/"));
}
