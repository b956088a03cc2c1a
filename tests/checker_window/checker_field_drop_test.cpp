// Drops on the checker's controls that take text drops, in the short and the long form: files
// reach the window's drop handler, the package is checked, and no field takes the dropped files'
// addresses as text; a link or a text is refused by every field and by every other control, and
// nothing is checked. Text typed into the fields still goes in.
#include "checker_fixture.h"

#include "control_drop.h"

#include <QTest>

using namespace checker;

namespace {

using namespace checker_test;

// The widget that a drag over the control meets: a plain text edit's viewport.
QWidget& DropSite(QWidget* control) {
  if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) return *area->viewport();
  return *control;
}

QString TextOf(QWidget* control) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  return qobject_cast<QPlainTextEdit*>(control)->toPlainText();
}

struct FieldCase {
  const char* name;
  bool longForm;
  QWidget* (*field)(TForm2&);
};

void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }

class FieldDropTest : public CheckerWindowTest, public testing::WithParamInterface<FieldCase> {};

TEST_P(FieldDropTest, TheDropChecksThePackageAndTheFieldTakesNoAddress) {
  const FieldCase& c = GetParam();
  if (c.longForm) Window().ShowLongForm();
  ASSERT_EQ(Window().WindowHeight(), c.longForm ? kLongHeight : kShortHeight);
  QWidget* field = c.field(Window());
  const std::string apk = Fixture("rsa.apk");
  EXPECT_TRUE(DropOnControl(DropSite(field), {apk}));
  EXPECT_EQ(Window().PathText(), apk);
  EXPECT_EQ(Window().FingerprintText(), FieldText("rsa.apk"));
  EXPECT_FALSE(TextOf(field).contains(QStringLiteral("file:"))) << TextOf(field).toStdString();
}

const FieldCase kFieldCases[] = {
    {"short_path_field", false, [](TForm2& w) -> QWidget* { return w.MlSkinEdit1; }},
    {"short_fingerprint_field", false, [](TForm2& w) -> QWidget* { return w.MlSkinEdit2; }},
    {"short_reference_field", false, [](TForm2& w) -> QWidget* { return w.MlSkinEdit3; }},
    {"long_path_field", true, [](TForm2& w) -> QWidget* { return w.MlSkinEdit1; }},
    {"long_fingerprint_field", true, [](TForm2& w) -> QWidget* { return w.MlSkinEdit2; }},
    {"long_reference_field", true, [](TForm2& w) -> QWidget* { return w.MlSkinEdit3; }},
    {"long_report_area", true, [](TForm2& w) -> QWidget* { return w.MlSkinMemoEx1; }},
};

INSTANTIATE_TEST_SUITE_P(Fields, FieldDropTest, testing::ValuesIn(kFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ForeignFieldDropTest : public CheckerWindowTest,
                             public testing::WithParamInterface<std::tuple<FieldCase, ForeignDrag>> {};

TEST_P(ForeignFieldDropTest, IsRefusedAndTheFieldStaysAsItWas) {
  const auto& [c, drag] = GetParam();
  if (c.longForm) Window().ShowLongForm();
  QWidget* field = c.field(Window());
  const QString before = TextOf(field);
  const DragOutcome outcome = DragOntoControl(DropSite(field), *drag.data());
  EXPECT_FALSE(outcome.enterAccepted);
  EXPECT_FALSE(outcome.dropAccepted);
  EXPECT_EQ(TextOf(field), before);
  EXPECT_EQ(Window().PathText(), "");
  EXPECT_EQ(Window().FingerprintText(), "");
  EXPECT_EQ(Window().ReferenceText(), "");
  EXPECT_EQ(Window().ReportText(), "");
  EXPECT_TRUE(user.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Fields, ForeignFieldDropTest,
                         testing::Combine(testing::ValuesIn(kFieldCases), testing::ValuesIn(kForeignDrags)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// Anywhere on the long form: no control, nor the window, takes a drag without files.
TEST_F(CheckerWindowTest, NoControlTakesALinkOrAText) {
  Window().ShowLongForm();
  QList<QWidget*> sites = Window().findChildren<QWidget*>();
  sites.push_back(&Window());
  for (const ForeignDrag& drag : kForeignDrags)
    for (QWidget* site : sites) {
      const DragOutcome outcome = DragOntoControl(*site, *drag.data());
      EXPECT_FALSE(outcome.enterAccepted || outcome.dropAccepted)
          << drag.name << " on " << site->metaObject()->className() << " " << site->objectName().toStdString();
    }
  EXPECT_EQ(Window().FingerprintText(), "");
  EXPECT_EQ(Window().ReferenceText(), "");
  EXPECT_EQ(Window().ReportText(), "");
}

// What is typed into the editable fields still goes in.
TEST_F(CheckerWindowTest, TypedTextGoesIntoTheEditableFields) {
  Window().ShowLongForm();
  for (QWidget* field : {static_cast<QWidget*>(Window().MlSkinEdit2), static_cast<QWidget*>(Window().MlSkinEdit3),
                         static_cast<QWidget*>(Window().MlSkinMemoEx1)}) {
    QTest::keyClicks(field, "abc");
    EXPECT_TRUE(TextOf(field).contains(QStringLiteral("abc"))) << field->objectName().toStdString();
  }
}

}  // namespace
