#!/usr/bin/env python3
"""Draws the tool bar pictures and the program icon as PNG files.

Each picture is pixel art in the classic 16-colour palette, one character per
pixel ('.' is transparent), so that it stays sharp at its own size. For
screens at scale factor 2 each one is drawn again, twice as large, from
shapes (polygons, strokes, ellipses) smoothed at their edges: the same
picture with the detail the larger size can hold, not the small one
enlarged. Those files end in "@2x". The PNG files are committed; run this
again only after changing a drawing:

    python3 dibujar.py [carpeta] [--escala N]

--escala writes the pixel art N times larger (for looking at it closely).
"""
import math
import struct
import sys
import zlib
from pathlib import Path

PALETA = {
    'K': (0, 0, 0),        # black
    'W': (255, 255, 255),  # white
    'L': (192, 192, 192),  # light grey
    'G': (128, 128, 128),  # dark grey
    'R': (255, 0, 0),      # red
    'r': (128, 0, 0),      # dark red
    'Y': (255, 255, 0),    # yellow
    'y': (192, 160, 0),    # dark yellow
    'B': (0, 0, 255),      # blue
    'N': (0, 0, 128),      # navy
    'C': (0, 255, 255),    # cyan
    'T': (0, 128, 128),    # teal
}

CARPETA_ABIERTA = """
................
................
..KKKK..........
.KyyyyK.........
.KyWWyyKKKKKKK..
.KyWyyyyyyyyyK..
.KyWyyyyyyyyyK..
.KyWyKKKKKKKKKKK
.KyWKYYYYYYYYYYK
.KyKYYYYYYYYYYK.
.KyKYYYYYYYYYYK.
.KKYYYYYYYYYYK..
.KKYYYYYYYYYYK..
.KKKKKKKKKKKKK..
................
................
"""

LETRAS_MD = """
................
................
................
.RR...RR.RRRRR..
.RRR.RRR.RR..RR.
.RRRRRRR.RR..RR.
.RR.R.RR.RR..RR.
.RR...RR.RR..RR.
.RR...RR.RR..RR.
.RR...RR.RR..RR.
.RR...RR.RR..RR.
.RR...RR.RRRRR..
................
................
................
................
"""

DISQUETE = """
................
.KKKKKKKKKKKKKK.
.KNWWWWWWWWWWNK.
.KNWWWWWWWWWWNK.
.KNWGGGGGGGGWNK.
.KNWWWWWWWWWWNK.
.KNWGGGGGGGGWNK.
.KNWWWWWWWWWWNK.
.KNNNNNNNNNNNNK.
.KNNNLLLLLLNNNK.
.KNNNLLKKLLNNNK.
.KNNNLLKKLLNNNK.
.KNNNLLLLLLNNNK.
.KNNNLLLLLLNNNK.
.KKKKKKKKKKKKKK.
................
"""

# Drawn upright; italic() slants them.
LETRAS_VI = """
................
................
.........BB.....
.........BB.....
................
................
.BB..BB..BB.....
.BB..BB..BB.....
.BB..BB..BB.....
.BB..BB..BB.....
..BBBB...BB.....
..BBBB...BB.....
...BB....BB.....
................
................
................
"""

LETRAS_SU = """
................
................
................
................
................
................
..BBBB.BB..BB...
.BB....BB..BB...
.BB....BB..BB...
..BBB..BB..BB...
....BB.BB..BB...
....BB.BB.BBB...
.BBBB...BBBBB...
................
................
................
"""

LETRAS_SH = """
................
................
................
..BBBB..BB..BB..
.BB..BB.BB..BB..
.BB.....BB..BB..
..BBB...BBBBBB..
....BB..BBBBBB..
.....BB.BB..BB..
.BB..BB.BB..BB..
.BB..BB.BB..BB..
..BBBB..BB..BB..
................
................
................
................
"""

LETRAS_MI = """
................
................
................
.TT...TT.TTTTTT.
.TTT.TTT.TTTTTT.
.TTTTTTT...TT...
.TT.T.TT...TT...
.TT...TT...TT...
.TT...TT...TT...
.TT...TT...TT...
.TT...TT.TTTTTT.
.TT...TT.TTTTTT.
................
................
................
................
"""

FOCO = """
.......Y........
..Y....Y....Y...
...Y.......Y....
......KKK.......
.....KYYYK......
YY..KYWYYYK..YY.
....KYWYYYK.....
....KYYYYYK.....
.....KYYYK......
...Y.KYYYK.Y....
..Y..KLLLK..Y...
.....KGGGK......
.....KLLLK......
......KGK.......
................
................
"""

# f(x) in red, each sign twelve rows high, joined by icono_programa().
LETRA_F = """
...RRR
..RR.R
..RR..
..RR..
RRRRRR
..RR..
..RR..
..RR..
..RR..
..RR..
..RR..
..RR..
"""

ABRE_PARENTESIS = """
..R
.RR
.R.
RR.
RR.
RR.
RR.
RR.
RR.
.R.
.RR
..R
"""

LETRA_X = """
......
......
......
......
......
RR..RR
RR..RR
.RRRR.
..RR..
.RRRR.
RR..RR
RR..RR
"""


def filas(dibujo):
    return [linea for linea in dibujo.strip('\n').split('\n')]


def juntar(*signos):
    """Sets drawings of one height side by side, one blank column apart."""
    partes = [filas(signo) for signo in signos]
    return ['.'.join(parte[i] for parte in partes) for i in range(len(partes[0]))]


def espejo(dibujo):
    return '\n'.join(linea[::-1] for linea in filas(dibujo))


def cursiva(dibujo):
    """Slants a drawing to the right: one pixel more every three rows up."""
    base = max(i for i, linea in enumerate(dibujo) if linea.strip('.'))
    salida = []
    for i, linea in enumerate(dibujo):
        corrimiento = max(0, (base - i) // 3)
        salida.append(('.' * corrimiento + linea)[:len(linea)])
    return salida


def icono_programa():
    """32 x 32: a grey square in a blue bevelled frame, f(x) in red on it."""
    lado = 32
    px = [['L'] * lado for _ in range(lado)]
    for i in range(lado):
        for j in range(lado):
            borde = min(i, j, lado - 1 - i, lado - 1 - j)
            arriba_izquierda = i + j < lado - 1 or (i < lado - 1 - j and borde == min(i, j))
            if borde == 0:
                px[i][j] = 'C' if min(i, j) == 0 and arriba_izquierda else 'N'
            elif borde in (1, 2):
                px[i][j] = 'B' if arriba_izquierda else 'N'
            elif borde == 3:
                px[i][j] = 'G' if min(i, j) == 3 and arriba_izquierda else 'W'
    letras = juntar(LETRA_F, ABRE_PARENTESIS, LETRA_X, espejo(ABRE_PARENTESIS))
    arriba, izquierda = (lado - len(letras)) // 2, (lado - len(letras[0])) // 2
    for i, linea in enumerate(letras):
        for j, c in enumerate(linea):
            if c != '.':
                px[arriba + i][izquierda + j] = c
    return [''.join(f) for f in px]


def escribir_png(ruta, dibujo, escala=1):
    alto, ancho = len(dibujo), len(dibujo[0])
    filas_rgba = []
    for linea in dibujo:
        assert len(linea) == ancho, f'{ruta}: fila de {len(linea)} en vez de {ancho}'
        filas_rgba.append([(0, 0, 0, 0) if c == '.' else PALETA[c] + (255,) for c in linea])
    escribir_rgba(ruta, filas_rgba, escala)


def escribir_rgba(ruta, pixeles, escala=1):
    """pixeles: rows of (r, g, b, a) tuples."""
    alto, ancho = len(pixeles), len(pixeles[0])
    crudo = bytearray()
    for linea in pixeles:
        fila = bytes(b for p in linea for _ in range(escala) for b in p)
        crudo += (b'\x00' + fila) * escala

    def trozo(tipo, datos):
        return (struct.pack('>I', len(datos)) + tipo + datos
                + struct.pack('>I', zlib.crc32(tipo + datos) & 0xFFFFFFFF))

    cabecera = struct.pack('>IIBBBBB', ancho * escala, alto * escala, 8, 6, 0, 0, 0)
    ruta.write_bytes(b'\x89PNG\r\n\x1a\n' + trozo(b'IHDR', cabecera)
                     + trozo(b'IDAT', zlib.compress(bytes(crudo), 9)) + trozo(b'IEND', b''))


# --- Pictures from shapes, for scale factor 2 -------------------------------
#
# Coordinates are those of the 16 x 16 design (the icon's: 32 x 32), so that
# a shape lands where its pixel art is; the canvas maps them to its pixels.

class Lienzo:
    MUESTRAS = 4  # per pixel and axis: the edges are smoothed

    def __init__(self, lado, diseno):
        self.lado = lado
        self.k = lado / diseno
        self.px = [[(0.0, 0.0, 0.0, 0.0)] * lado for _ in range(lado)]

    def pintar(self, color, dentro, caja):
        """Covers with `color` the pixels whose samples (in design units)
        `dentro` accepts; `caja` (x0, y0, x1, y1) bounds the shape."""
        m, k = self.MUESTRAS, self.k
        x0, y0 = max(0, int(caja[0] * k) - 1), max(0, int(caja[1] * k) - 1)
        x1, y1 = min(self.lado, int(caja[2] * k) + 2), min(self.lado, int(caja[3] * k) + 2)
        r, g, b = (c / 255 for c in PALETA[color])
        for j in range(y0, y1):
            for i in range(x0, x1):
                n = sum(dentro((i + (a + 0.5) / m) / k, (j + (c + 0.5) / m) / k)
                        for a in range(m) for c in range(m))
                if n:
                    alfa = n / (m * m)
                    pr, pg, pb, pa = self.px[j][i]
                    na = alfa + pa * (1 - alfa)
                    self.px[j][i] = tuple((v * alfa + w * pa * (1 - alfa)) / na
                                          for v, w in ((r, pr), (g, pg), (b, pb))) + (na,)

    def poligono(self, color, puntos):
        xs, ys = [p[0] for p in puntos], [p[1] for p in puntos]

        def dentro(x, y):
            adentro = False
            for (ax, ay), (bx, by) in zip(puntos, puntos[1:] + puntos[:1]):
                if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                    adentro = not adentro
            return adentro
        self.pintar(color, dentro, (min(xs), min(ys), max(xs), max(ys)))

    def rectangulo(self, color, x0, y0, x1, y1):
        self.poligono(color, [(x0, y0), (x1, y0), (x1, y1), (x0, y1)])

    def elipse(self, color, cx, cy, rx, ry):
        self.pintar(color, lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1,
                    (cx - rx, cy - ry, cx + rx, cy + ry))

    def trazo(self, color, puntos, ancho):
        """A line through `puntos`, `ancho` wide, with round ends and joints."""
        r = ancho / 2
        segmentos = list(zip(puntos, puntos[1:])) or [(puntos[0], puntos[0])]

        def cerca(x, y):
            for (ax, ay), (bx, by) in segmentos:
                dx, dy = bx - ax, by - ay
                largo = dx * dx + dy * dy
                t = 0 if largo == 0 else max(0, min(1, ((x - ax) * dx + (y - ay) * dy) / largo))
                if (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= r * r:
                    return True
            return False
        xs, ys = [p[0] for p in puntos], [p[1] for p in puntos]
        self.pintar(color, cerca, (min(xs) - r, min(ys) - r, max(xs) + r, max(ys) + r))

    def filas(self):
        return [[tuple(round(v * 255) for v in p) for p in fila] for fila in self.px]


def arco(cx, cy, rx, ry, desde, hasta, pasos=16):
    """Points of an elliptic arc, angles in degrees counter-clockwise from
    the right, on a screen whose y grows downwards."""
    return [(cx + rx * math.cos(math.radians(a)), cy - ry * math.sin(math.radians(a)))
            for a in (desde + (hasta - desde) * i / pasos for i in range(pasos + 1))]


def inclinar(puntos, base=12.0, pendiente=0.25):
    """Italics: each point leans right by `pendiente` per unit above `base`."""
    return [(x + (base - y) * pendiente, y) for x, y in puntos]


def letra_s(x0, y0, x1, y1):
    cx, rx, ry = (x0 + x1) / 2, (x1 - x0) / 2, (y1 - y0) / 4
    return arco(cx, y0 + ry, rx, ry, 20, 270) + arco(cx, y1 - ry, rx, ry, 90, -160)


def carpeta_abierta(l):
    l.poligono('K', [(1, 2.5), (4.5, 2.5), (5.5, 4), (13.5, 4), (13.5, 13.5), (1, 13.5)])
    l.poligono('y', [(1.6, 3.1), (4.2, 3.1), (5.2, 4.6), (12.9, 4.6), (12.9, 12.9), (1.6, 12.9)])
    l.trazo('W', [(2.6, 12), (2.6, 4.4)], 0.8)
    l.poligono('K', [(3.2, 7), (15.8, 7), (13.2, 13.5), (1, 13.5)])
    l.poligono('Y', [(3.7, 7.6), (14.9, 7.6), (12.8, 12.9), (1.9, 12.9)])


def letras_md(l):
    l.trazo('R', [(2, 12), (2, 3.6), (4.5, 8.6), (7, 3.6), (7, 12)], 1.7)
    l.trazo('R', [(9.6, 3.6), (9.6, 12)] + [(11.4, 12)] + arco(11.4, 7.8, 3, 4.2, -90, 90) + [(9.6, 3.6)], 1.7)


def disquete(l):
    l.poligono('K', [(1, 1), (14, 1), (15, 2), (15, 15), (1, 15)])
    l.poligono('N', [(1.6, 1.6), (13.7, 1.6), (14.4, 2.3), (14.4, 14.4), (1.6, 14.4)])
    l.rectangulo('W', 3, 1.6, 13, 8)
    for y in (4, 6):
        l.trazo('G', [(4.2, y), (11.8, y)], 0.6)
    l.rectangulo('L', 4.5, 9.4, 11.5, 14.4)
    l.rectangulo('K', 6.6, 10.4, 8.4, 12.8)


def letras_vi(l):
    l.trazo('B', inclinar([(1.6, 6.6), (3.6, 12), (5.6, 6.6)]), 1.6)
    l.trazo('B', inclinar([(9.4, 6.6), (9.4, 12)]), 1.6)
    l.elipse('B', *inclinar([(9.4, 3.3)])[0], 1.0, 1.0)


def letras_su(l):
    l.trazo('B', inclinar(letra_s(1.5, 6.6, 5.7, 12.4)), 1.5)
    l.trazo('B', inclinar([(8.2, 6.6), (8.2, 10.4)] + arco(10.2, 10.4, 2, 2, 180, 360, 10) + [(12.2, 6.6), (12.2, 12.4)]), 1.5)


def letras_sh(l):
    l.trazo('B', letra_s(1.4, 3.6, 6.4, 11.4), 1.6)
    l.trazo('B', [(9, 3.6), (9, 11.4)], 1.6)
    l.trazo('B', [(13.4, 3.6), (13.4, 11.4)], 1.6)
    l.trazo('B', [(9, 7.4), (13.4, 7.4)], 1.6)


def letras_mi(l):
    l.trazo('T', [(2, 12), (2, 3.6), (4.5, 8.6), (7, 3.6), (7, 12)], 1.7)
    l.trazo('T', [(12, 4.4), (12, 11.2)], 1.7)
    for y in (4.2, 11.2):
        l.trazo('T', [(9.9, y), (14.1, y)], 1.6)


def foco(l):
    for a, b in (((7.5, 0.2), (7.5, 1.8)), ((2.3, 1.6), (3.5, 2.8)), ((12.7, 1.6), (11.5, 2.8)),
                 ((0.3, 5.5), (2.3, 5.5)), ((12.7, 5.5), (14.7, 5.5)),
                 ((2.8, 10.2), (3.8, 9.2)), ((12.2, 10.2), (11.2, 9.2))):
        l.trazo('Y', [a, b], 0.8)
    l.elipse('K', 7.5, 6.2, 3.6, 3.6)
    l.poligono('K', [(5.2, 8.5), (9.8, 8.5), (9.6, 10.8), (5.4, 10.8)])
    l.elipse('Y', 7.5, 6.2, 3.0, 3.0)
    l.poligono('Y', [(5.8, 8.2), (9.2, 8.2), (9.0, 10.2), (6.0, 10.2)])
    l.elipse('W', 6.3, 5.2, 0.8, 1.4)
    for y, color in ((10.6, 'L'), (11.6, 'G'), (12.6, 'L')):
        l.rectangulo('K', 5.2, y, 9.8, y + 1.2)
        l.rectangulo(color, 5.6, y + 0.2, 9.4, y + 1.0)
    l.elipse('K', 7.5, 14, 1.2, 0.8)


def icono_grande(l):
    """The program icon on its 32-unit design: frame, grey face, f(x)."""
    l.rectangulo('N', 0, 0, 32, 32)
    l.poligono('C', [(0, 0), (32, 0), (31, 1), (1, 1), (1, 31), (0, 32)])
    l.poligono('B', [(1, 1), (31, 1), (28, 4), (4, 4), (4, 28), (1, 31)])
    l.rectangulo('W', 3.2, 3.2, 28.8, 28.8)
    l.rectangulo('L', 4, 4, 28, 28)
    l.trazo('R', [(11.6, 10)] + arco(10.2, 10.4, 1.6, 1.6, 30, 180, 8) + [(8.6, 22)], 1.4)
    l.trazo('R', [(6.4, 14), (11.4, 14)], 1.3)
    l.trazo('R', arco(16.4, 16, 2.6, 6.4, 110, 250, 12), 1.3)
    l.trazo('R', [(18.2, 14), (22.2, 22)], 1.4)
    l.trazo('R', [(22.2, 14), (18.2, 22)], 1.4)
    l.trazo('R', arco(23.6, 16, 2.6, 6.4, 70, -70, 12), 1.3)


DOBLES = [
    ('0_abrir@2x.png', carpeta_abierta, 16),
    ('1_ordenar_md@2x.png', letras_md, 16),
    ('2_guardar@2x.png', disquete, 16),
    ('3_iteracion@2x.png', letras_vi, 16),
    ('4_subsistemas@2x.png', letras_su, 16),
    ('5_ordenar_sh@2x.png', letras_sh, 16),
    ('6_foco@2x.png', foco, 16),
    ('7_ordenar_mi@2x.png', letras_mi, 16),
    ('kiv@2x.png', icono_grande, 32),
]


# The image list, in its order, and the program icon.
IMAGENES = [
    ('0_abrir.png', filas(CARPETA_ABIERTA)),
    ('1_ordenar_md.png', filas(LETRAS_MD)),
    ('2_guardar.png', filas(DISQUETE)),
    ('3_iteracion.png', cursiva(filas(LETRAS_VI))),
    ('4_subsistemas.png', cursiva(filas(LETRAS_SU))),
    ('5_ordenar_sh.png', filas(LETRAS_SH)),
    ('6_foco.png', filas(FOCO)),
    ('7_ordenar_mi.png', filas(LETRAS_MI)),
    ('kiv.png', icono_programa()),
]


def main(argumentos):
    escala = 1
    if '--escala' in argumentos:
        k = argumentos.index('--escala')
        escala = int(argumentos[k + 1])
        del argumentos[k:k + 2]
    carpeta = Path(argumentos[0]) if argumentos else Path(__file__).parent
    carpeta.mkdir(parents=True, exist_ok=True)
    for nombre, dibujo in IMAGENES:
        escribir_png(carpeta / nombre, dibujo, escala)
    for nombre, dibujar, diseno in DOBLES:
        lienzo = Lienzo(2 * diseno, diseno)
        dibujar(lienzo)
        escribir_rgba(carpeta / nombre, lienzo.filas())


if __name__ == '__main__':
    main(sys.argv[1:])
