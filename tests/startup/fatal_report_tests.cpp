// The text of the fatal-error box, piece by piece: the error code and message lines, the
// information line, and the tag lines of the window and unit that the information values name.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "runtime.h"
#include "window_template.h"

namespace {

// The ids differ in their leading digits, and the cases below depend on it: 0x12010001 is looked
// up as a window although it starts with 1, while 0x16010002, which starts with 1 too, gets no
// window line at all.
constexpr uint32_t kWindow = 0x52010005;  // 1375797253
constexpr uint32_t kWindowRecord = 0x06010000;
constexpr uint32_t kTaggedUnit = 0x16010002;  // 369164290
constexpr uint32_t kUntaggedUnit = 0x16010003;

// Fills just the fields these cases turn on; the rest of the record keeps its defaults.
qv::UnitRecord Record(uint32_t id, uint32_t kind, const char* tag) {
  qv::UnitRecord r;
  r.id = id;
  r.typeCode = kind;
  r.tag = tag;
  return r;
}

// The tags come from the definition put in place here. The fixture loads no window, so the report
// has to find them without one.
class FatalReportText : public ::testing::Test {
 protected:
  void SetUp() override {
    qv::WindowDefinition def;
    def.windowId = kWindow;
    // The first record is the window itself, under an id other than windowId. Its tag is the one
    // expected for kWindow, and again for a second value of 0.
    def.records = {Record(kWindowRecord, UnitTypeWindow, "前台窗口"),
                   Record(kTaggedUnit, UnitTypeEditBox, "出生年份"),
                   Record(kUntaggedUnit, UnitTypeButton, "")};
    qv::Runtime::Get().ReplaceDefinitionsForTest({def});
  }
};

// `lines` is the whole text cut at CR LF. An empty string inside the list is a blank line, and the
// last one is what remains after the final CR LF: "a\r\n" gives "a" and "".
struct ReportCase {
  const char* what;
  std::string message;
  int32_t code;
  uint32_t info1, info2;
  std::vector<std::string> lines;
};

const std::string kHead = "运行时出错!";
const std::string kWindowTag = "所访问窗口的\"标记\"属性值: \"前台窗口\"";

// A code of 0 and an empty message each drop their line together with the blank one after it,
// while the line of information values stays. The second value is looked up only under a window
// that was found: 0x52010077 is missing, so no unit line follows, but kWindow with 0 gives one.
TEST_F(FatalReportText, FollowsTheReportRulesLineByLine) {
  const ReportCase cases[] = {
      {"message only",
       "载入窗口模板数据段出错!",
       0,
       0,
       0,
       {kHead, "", "错误信息：载入窗口模板数据段出错!", "", "辅助定位错误的信息值: 0, 0", ""}},
      {"code only",
       "",
       -7,
       5,
       6,
       {kHead, "", "错误代码：-7", "", "辅助定位错误的信息值: 5, 6", ""}},
      {"code and message",
       "未知",
       3,
       0,
       0,
       {kHead, "", "错误代码：3", "", "错误信息：未知", "", "辅助定位错误的信息值: 0, 0", ""}},
      {"a unit id is no window id",
       "",
       0,
       kTaggedUnit,
       0,
       {kHead, "", "辅助定位错误的信息值: 369164290, 0", ""}},
      {"window missing",
       "载入启动窗口失败",
       0,
       0x52010077,
       0,
       {kHead, "", "错误信息：载入启动窗口失败", "", "辅助定位错误的信息值: 1375797367, 0",
        "未找到所指定的窗口", ""}},
      {"window bits among others, missing",
       "",
       0,
       0x12010001,
       0,
       {kHead, "", "辅助定位错误的信息值: 302055425, 0", "未找到所指定的窗口", ""}},
      {"window found, 0 names the window itself",
       "",
       0,
       kWindow,
       0,
       {kHead, "", "辅助定位错误的信息值: 1375797253, 0", kWindowTag,
        "所访问窗口组件的\"标记\"属性值: \"前台窗口\"", ""}},
      {"unit found",
       "",
       0,
       kWindow,
       kTaggedUnit,
       {kHead, "", "辅助定位错误的信息值: 1375797253, 369164290", kWindowTag,
        "所访问窗口组件的\"标记\"属性值: \"出生年份\"", ""}},
      {"unit found with an empty tag",
       "",
       0,
       kWindow,
       kUntaggedUnit,
       {kHead, "", "辅助定位错误的信息值: 1375797253, 369164291", kWindowTag,
        "所访问窗口组件的\"标记\"属性值: \"\"", ""}},
      {"unit missing",
       "指定窗口或窗口组件不存在或尚未载入",
       0,
       kWindow,
       0x16010099,
       {kHead, "", "错误信息：指定窗口或窗口组件不存在或尚未载入", "",
        "辅助定位错误的信息值: 1375797253, 369164441", kWindowTag, "未找到所指定的窗口组件", ""}},
      {"the window's own record is none of its units",
       "",
       0,
       kWindow,
       kWindowRecord,
       {kHead, "", "辅助定位错误的信息值: 1375797253, 100728832", kWindowTag,
        "未找到所指定的窗口组件", ""}},
  };
  // The trace names the failing row, and EXPECT_EQ lets the rows after it run.
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(
        qvtest::SplitAtCrLf(qv::ComposeFatalReportForTest(c.message, c.code, c.info1, c.info2)),
        c.lines);
  }
}

}  // namespace
