// Damaged window definitions: whatever the bytes, the platform either loads the window or ends
// with one of its two load reports; it never crashes, hangs or reads outside the data.
#include <windows.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "child_process.h"
#include "fatal_report.h"
#include "gui_test.h"
#include "runtime.h"
#include "text_codec.h"
#include "ui/window_ids.h"
#include "window_unit.h"

extern const unsigned char WindowTemplateData[];
extern const uint32_t WindowTemplateSize;

namespace {

std::vector<uint8_t> RealDefinition() {
  return std::vector<uint8_t>(WindowTemplateData, WindowTemplateData + WindowTemplateSize);
}

// Corruptions weighted toward the records' structure: the head, the tail (where the unit records
// follow the large background picture), and anywhere.
std::vector<uint8_t> Corrupt(const std::vector<uint8_t>& original, std::mt19937& random) {
  std::vector<uint8_t> bytes = original;
  const int changes = 1 + static_cast<int>(random() % 4);
  for (int c = 0; c < changes; ++c) {
    size_t at;
    switch (random() % 3) {
      case 0: at = random() % 256; break;
      case 1: at = bytes.size() - 1 - random() % 4096; break;
      default: at = random() % bytes.size();
    }
    if (random() % 2)
      bytes[at] = static_cast<uint8_t>(random());
    else
      for (int k = 0; k < 4 && at + k < bytes.size(); ++k) bytes[at + k] = 0xFF;
  }
  return bytes;
}

class DamagedDefinitions : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qv::Runtime::Get().initialized()) InitializeRuntime();
  }
  void TearDown() override {
    std::vector<qv::WindowDefinition> real;
    ASSERT_TRUE(qv::ParseWindowTemplate(WindowTemplateData, WindowTemplateSize, &real));
    qv::Runtime::Get().ReplaceDefinitionsForTest(std::move(real));
  }
};

TEST_F(DamagedDefinitions, NoPrefixOfTheRealDefinitionReads) {
  const std::vector<uint8_t> real = RealDefinition();
  int read = 0;
  for (size_t n = 0; n < real.size(); ++n) {
    std::vector<uint8_t> prefix(real.begin(), real.begin() + n);
    std::vector<qv::WindowDefinition> defs;
    if (qv::ParseWindowTemplate(prefix.data(), prefix.size(), &defs)) ++read;
  }
  EXPECT_EQ(read, 0);
}

TEST_F(DamagedDefinitions, SeededCorruptionsEitherLoadTheWindowOrAreRefused) {
  // Each load creates the real window; the native run covers ten times as many readings.
  constexpr int kCorruptions = 1000;
  const std::vector<uint8_t> real = RealDefinition();
  std::mt19937 random(1218);
  int unreadable = 0, refused = 0, loaded = 0;
  for (int i = 0; i < kCorruptions; ++i) {
    std::vector<uint8_t> bytes = Corrupt(real, random);
    if (getenv("QV_TRACE_CORRUPTIONS")) std::printf("corruption %d\n", i), std::fflush(stdout);
    std::vector<qv::WindowDefinition> defs;
    if (!qv::ParseWindowTemplate(bytes.data(), bytes.size(), &defs)) {
      ++unreadable;
      continue;
    }
    // The program's handlers name units by id; a damaged id makes their first write end the
    // program, which the whole-program runs below show. Here the kinds alone are loaded.
    for (qv::WindowDefinition& d : defs)
      for (qv::UnitRecord& r : d.records) r.bindings.clear();
    qv::Runtime::Get().ReplaceDefinitionsForTest(std::move(defs));
    if (!qv::TryLoadWindow(MainWindow)) {
      ++refused;
      EXPECT_EQ(qv::Runtime::Get().FindLoadedWindow(MainWindow), nullptr);
      continue;
    }
    ++loaded;
    // A window that loads holds every unit of its definition, each with its Win32 window.
    const qv::WindowDefinition* def = qv::Runtime::Get().FindDefinition(MainWindow);
    const qv::WindowUnit* window = qv::Runtime::Get().FindLoadedWindow(MainWindow);
    ASSERT_TRUE(def && window);
    for (size_t r = 1; r < def->records.size(); ++r) {
      const qv::Unit* unit = window->FindUnit(def->records[r].id);
      EXPECT_TRUE(unit && IsWindow(unit->hwnd())) << "corruption " << i << ", record " << r;
    }
    HWND h = qvtest::MainWindowHandle();
    if (h) {
      qvtest::PumpPending();
      DestroyWindow(h);
    }
    qvtest::PumpPending();
  }
  std::printf("%d corruptions: %d unreadable, %d refused at load, %d loaded\n", kCorruptions,
              unreadable, refused, loaded);
  // The corruptions reach every outcome: a reader that read every damaged definition, or a loader
  // that refused every readable one or took every one, fails here.
  EXPECT_GT(unreadable, kCorruptions / 50);
  EXPECT_GT(refused, kCorruptions / 50);
  EXPECT_GT(loaded, kCorruptions / 50);
}

// The start window's report as a damaged definition may give it: the window's tags as the bytes
// left them, or the line for a window id that the definition no longer holds.
std::vector<std::string> LoadReportLines(const std::vector<std::string>& shown) {
  std::vector<std::string> tags = qvtest::MissingWindowLines();
  const std::string windowTag = "所访问窗口的\"标记\"属性值: \"";
  const std::string unitTag = "所访问窗口组件的\"标记\"属性值: \"";
  if (shown.size() == 8 && shown[5].rfind(windowTag, 0) == 0 && shown[6].rfind(unitTag, 0) == 0 &&
      shown[5].back() == '"' && shown[6].back() == '"')
    tags = qvtest::WindowTagLines(
        shown[5].substr(windowTag.size(), shown[5].size() - windowTag.size() - 1),
        shown[6].substr(unitTag.size(), shown[6].size() - unitTag.size() - 1));
  return qvtest::FatalReportLines("载入启动窗口失败", "1375797249, 0", tags);
}

// A few damaged definitions run as whole programs: the report is one of the two load reports,
// and the process ends with -1.
TEST_F(DamagedDefinitions, AWholeProgramEndsWithALoadReportAndMinusOne) {
  const std::vector<uint8_t> real = RealDefinition();
  std::mt19937 random(77);
  std::vector<std::vector<uint8_t>> samples = {
      std::vector<uint8_t>(real.begin(), real.begin() + 3),
      std::vector<uint8_t>(real.begin(), real.end() - 1),
  };
  while (samples.size() < 6) {
    std::vector<uint8_t> bytes = Corrupt(real, random);
    std::vector<qv::WindowDefinition> defs;
    bool parses = qv::ParseWindowTemplate(bytes.data(), bytes.size(), &defs);
    if (!parses)
      samples.push_back(bytes);
    else {
      for (qv::WindowDefinition& d : defs)
        for (qv::UnitRecord& r : d.records) r.bindings.clear();
      qv::Runtime::Get().ReplaceDefinitionsForTest(std::move(defs));
      if (!qv::TryLoadWindow(MainWindow))
        samples.push_back(bytes);
      else if (HWND h = qvtest::MainWindowHandle())
        DestroyWindow(h);
      qvtest::PumpPending();
    }
  }
  wchar_t dir[MAX_PATH];
  GetTempPathW(MAX_PATH, dir);
  for (size_t i = 0; i < samples.size(); ++i) {
    SCOPED_TRACE(i);
    std::wstring file = std::wstring(dir) + L"qv-definition-" + std::to_wstring(i) + L".bin";
    HANDLE f = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(f, samples[i].data(), static_cast<DWORD>(samples[i].size()), &written, nullptr);
    CloseHandle(f);
    qvtest::Started s =
        qvtest::Start(L"" STARTUP_FIXTURE_EXE L" definition-file \"" + file + L"\" nul");
    ASSERT_TRUE(s.process);
    const qvtest::FatalEnd end = qvtest::AwaitFatalEnd(s);
    DeleteFileW(file.c_str());
    ASSERT_TRUE(end.boxShown) << "no error box";
    EXPECT_TRUE(
        qvtest::IsFatalEnd(end, qvtest::FatalReportLines("载入窗口模板数据段出错!", "0, 0")) ||
        qvtest::IsFatalEnd(end, LoadReportLines(end.lines)))
        << qvtest::IsFatalEnd(end, LoadReportLines(end.lines)).message();
  }
}

}  // namespace
