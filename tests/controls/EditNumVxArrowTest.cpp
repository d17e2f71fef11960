// SPDX-License-Identifier: GPL-3.0-or-later
#include "FieldFixture.h"

#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The dark pixels' bounding box in a picture of a button: the arrow.
QRect ArrowPixels(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 96) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// The arrow, in device pixels, takes about the same share of its button at any density.
void ExpectInProportion(const QImage& image, qreal ratio) {
    const QRect arrow = ArrowPixels(image);
    SCOPED_TRACE(testing::Message()
                 << ratio << " device pixels a logical one: button " << image.width() << "x"
                 << image.height() << ", arrow " << arrow.width() << "x" << arrow.height());
    const double width = double(arrow.width()) / image.width();
    const double height = double(arrow.height()) / image.height();
    EXPECT_GE(width, 0.3);
    EXPECT_LE(width, 0.6);
    EXPECT_GE(height, 0.2);
    EXPECT_LE(height, 0.5);
    EXPECT_LE(std::abs(arrow.center().x() - image.width() / 2), ratio + 1) << "centred";
}

// The button as a screen of that many device pixels per logical one paints it.
QImage Painted(QWidget* button, qreal ratio) {
    QPixmap picture(button->size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    button->render(&picture);
    return picture.toImage();
}

class ArrowTest : public FieldTest, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        style_.reset(QStyleFactory::create(QString::fromStdString(GetParam())));
        ASSERT_NE(style_, nullptr) << GetParam();
        FieldTest::SetUp();
        Field->setStyle(style_.get());
        for (QWidget* child : Field->findChildren<QWidget*>()) {
            child->setStyle(style_.get());
        }
    }
    void TearDown() override {
        for (QWidget* child : Field->findChildren<QWidget*>()) {
            child->setStyle(nullptr);
        }
        Field->setStyle(nullptr);
        FieldTest::TearDown();
    }
    std::vector<QWidget*> Buttons() const {
        return {Field->UpDown()->UpButton(), Field->UpDown()->DownButton()};
    }

    std::unique_ptr<QStyle> style_;
};

// At 96 dpi (1), 144 dpi (1.5) and 192 dpi (2) device pixels per logical one.
TEST_P(ArrowTest, ArrowsAreInProportionToTheButtonAtAnyScale) {
    for (QWidget* button : Buttons()) {
        for (const qreal ratio : {1.0, 1.5, 2.0}) {
            ExpectInProportion(Painted(button, ratio), ratio);
        }
    }
}

// As the screen the test runs on shows them; a second run of this test is on a screen of
// 144 dpi, whose density TRIMBOLA_SCREEN_DPR confirms.
TEST_P(ArrowTest, ArrowsAreInProportionOnThisScreen) {
    if (const char* expected = std::getenv("TRIMBOLA_SCREEN_DPR")) {
        ASSERT_EQ(Field->devicePixelRatioF(), std::atof(expected));
    }
    for (QWidget* button : Buttons()) {
        const QPixmap picture = button->grab();
        ExpectInProportion(picture.toImage(), picture.devicePixelRatio());
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, ArrowTest,
                         testing::Values("Fusion", "Windows"
#ifdef Q_OS_WIN
                                         ,
                                         "windowsvista" // Windows' own, only there
#endif
                                         ),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

} // namespace
