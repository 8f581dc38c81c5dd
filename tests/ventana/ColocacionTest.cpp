// Where the window stands when it opens, on screens of every shape.
#include "app/ventana/Colocacion.h"

#include <gtest/gtest.h>

#include <optional>

namespace kiv {
namespace {

// It spans x 216 to 759 and y 126 to 500, so it fits `grande` unmoved.
const QRect kDisenado(QPoint(216, 126), QSize(544, 375));

// A place that sticks out is shifted just enough to fit: at x 900, a 600 wide window on a 1024
// wide screen moves to 1024 - 600 = 424.
TEST(Colocacion, TakesTheLeftPlaceOrTheDesignedOneAlwaysInsideTheFreeArea)
{
    const QRect grande(0, 0, 1024, 768);
    const QRect conPanel(0, 30, 1024, 738); // a panel along the top
    // Starts where `grande` ends, so a window spanning x 900 to 1499 has 124 columns there and 476
    // here, and is moved to x 1024.
    const QRect derecha(1024, 0, 1280, 1024);
    struct Caso {
        const char* nombre;
        // Empty, invalid or on no listed screen: the designed place is expected instead.
        std::optional<QRect> guardado;
        QList<QRect> disponibles;
        // The size changes only when the screen is smaller, as with 544x375 cut to 480x320.
        QRect esperado;
    };
    // clang-format off
    const Caso casos[] = {
        {"first start, room enough", std::nullopt, {grande}, kDisenado},
        {"no screens known", std::nullopt, {}, kDisenado},
        {"left place", QRect(10, 40, 700, 500), {grande}, QRect(10, 40, 700, 500)},
        {"left on the second screen", QRect(1500, 300, 600, 400), {grande, derecha}, QRect(1500, 300, 600, 400)},
        {"that screen is gone", QRect(1500, 300, 600, 400), {grande}, kDisenado},
        {"invalid", QRect(), {grande}, kDisenado},
        {"partly off the edge", QRect(900, -50, 600, 400), {grande}, QRect(424, 0, 600, 400)},
        {"designed place too low and right", std::nullopt, {QRect(0, 0, 640, 480)}, QRect(96, 105, 544, 375)},
        {"under a panel", QRect(100, 10, 600, 400), {conPanel}, QRect(100, 30, 600, 400)},
        {"larger than the screen", std::nullopt, {QRect(0, 0, 480, 320)}, QRect(0, 0, 480, 320)},
        {"mostly on the second screen", QRect(900, 100, 600, 400), {grande, derecha}, QRect(1024, 100, 600, 400)},
        {"screen left of the origin", std::nullopt, {QRect(-1280, 0, 1280, 1024)}, QRect(-544, 126, 544, 375)},
    };
    // clang-format on
    for (const Caso& c : casos) EXPECT_EQ(Colocar(c.guardado, kDisenado, c.disponibles), c.esperado) << c.nombre;
}

} // namespace
} // namespace kiv
