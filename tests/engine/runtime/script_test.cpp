// SPDX-License-Identifier: MIT
#include "engine/runtime/script.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

namespace engine::runtime {
namespace {

/// Input that never ends and has no line breaks, like /dev/zero.
class EndlessZeros : public std::streambuf {
 public:
  EndlessZeros() { setg(m_buf, m_buf, m_buf + sizeof m_buf); }

 protected:
  int_type underflow() override {
    ++m_refills;
    setg(m_buf, m_buf, m_buf + sizeof m_buf);
    return traits_type::to_int_type(m_buf[0]);
  }

 public:
  long m_refills = 0;

 private:
  char m_buf[1024] = {};
};

TEST(ParseScript, EndlessInputWithoutLineBreaksIsRefusedEarly) {
  EndlessZeros zeros;
  std::istream in(&zeros);
  std::string error;
  EXPECT_FALSE(parseScript(in, &error));
  EXPECT_EQ(error, "line 1: line longer than 4096 bytes");
  EXPECT_LT(zeros.m_refills, 10) << "reading stopped at the limit";
}

TEST(ParseScript, LinesUpToTheLimitAndAnyLineEndsAreFine) {
  std::istringstream in("wait 10\r\n# " + std::string(kMaxScriptLineBytes - 2, 'c') + "\ntap 1 2");
  std::string error;
  const auto script = parseScript(in, &error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->size(), 2u);
  EXPECT_EQ((*script)[1].op, "tap");
  EXPECT_EQ((*script)[1].line, 3);
  std::istringstream longer("# " + std::string(kMaxScriptLineBytes - 1, 'c') + "\n");
  EXPECT_FALSE(parseScript(longer, &error));
}

}  // namespace
}  // namespace engine::runtime
