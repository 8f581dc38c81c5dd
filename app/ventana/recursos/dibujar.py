#!/usr/bin/env python3
"""Draws the tool bar pictures and the program icon as PNG files.

Each picture is pixel art in the classic 16-colour palette, one character per
pixel ('.' is transparent), so that it stays sharp at its own size. The PNG
files are committed; run this again only after changing a drawing:

    python3 dibujar.py [carpeta] [--escala N]

--escala writes the pictures N times larger (for looking at them closely).
"""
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
    crudo = bytearray()
    for linea in dibujo:
        assert len(linea) == ancho, f'{ruta}: fila de {len(linea)} en vez de {ancho}'
        fila = bytearray()
        for c in linea:
            fila += bytes((0, 0, 0, 0)) if c == '.' else bytes(PALETA[c] + (255,))
        fila = bytes(b for k in range(ancho) for b in fila[4 * k:4 * k + 4] * escala)
        crudo += (b'\x00' + fila) * escala

    def trozo(tipo, datos):
        return (struct.pack('>I', len(datos)) + tipo + datos
                + struct.pack('>I', zlib.crc32(tipo + datos) & 0xFFFFFFFF))

    cabecera = struct.pack('>IIBBBBB', ancho * escala, alto * escala, 8, 6, 0, 0, 0)
    ruta.write_bytes(b'\x89PNG\r\n\x1a\n' + trozo(b'IHDR', cabecera)
                     + trozo(b'IDAT', zlib.compress(bytes(crudo), 9)) + trozo(b'IEND', b''))


# The image list, in its order, and the program icon.
IMAGENES = [
    ('0_abrir.png', filas(CARPETA_ABIERTA)),
    ('1_ordenar_md.png', filas(LETRAS_MD)),
    ('2_guardar.png', filas(DISQUETE)),
    ('3_iteracion.png', cursiva(filas(LETRAS_VI))),
    ('4_subsistemas.png', cursiva(filas(LETRAS_SU))),
    ('5_ordenar_sh.png', filas(LETRAS_SH)),
    ('6_foco.png', filas(FOCO)),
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


if __name__ == '__main__':
    main(sys.argv[1:])
