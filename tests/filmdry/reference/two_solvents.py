#!/usr/bin/python3
"""Reference calculation of a film of two solvents and a polymer drying.

Solves filmdry's drying model extended to solvent 1, solvent 2 and the
polymer 3: u_i = phi_i/phi_3 on the polymer-fixed coordinate xi, the
friction-based fluxes N_i = -sum_l K_il du_l/dxi with
K_il = phi3^2 D_i u_i d(ln a_i)/du_l (Zielinski & Hanley 1999, the polymer
as reference frame), Vrentas & Duda's three-component self-diffusion
coefficients D_1, D_2, Tompa's consistent Flory-Huggins activities,
evaporation of each solvent into the air, one lumped temperature of film and
substrate, and the coating line's zones, blister margin and residuals.

It is written from the model's equations alone, as an independent check of
filmdry's C++ model: vertex-centred finite volumes on a mesh graded toward
the surface (widest spacing 300 times the narrowest), the face value of K
either the arithmetic mean of its nodes' K ("arith") or the mean of K along
the straight line between the nodes' states by 8-point Gauss-Legendre
quadrature ("integral"); scipy's BDF with a sparse analytic Jacobian
(K's derivatives by central differences node by node); event functions for
the dry time and the first blister.

Run (numpy and scipy, e.g. Debian's python3-scipy):

    /usr/bin/python3 tests/filmdry/reference/two_solvents.py [case ...]

cases: identical, vanishing, isothermal, oven, line, blister, equilibrium,
readme, boilmix, chi12, reduction, and mesh (with --film blend|binary,
--scenario 80C|120C|cool-first|cold-first, --face arith|integral: the
residuals at t_end on 80 to 1280 nodes). With no case, all but readme and
mesh. `--nodes N`, `--rtol R` and `--ratio Q` (the mesh's widest spacing
over its narrowest, 300 as filmdry's) set the base run; each case is rerun
on twice the nodes and a tenth of the tolerance. The figures with
chloroform are run as `--nodes 1281 --ratio 1e9`: the fast solvent crossing
the slow one's skin needs that grading. The figures are written up in
two_solvents_results.md next to this file.
"""

import argparse
import math
import sys

import numpy as np
import scipy.sparse as sp
from scipy.integrate import solve_ivp
from scipy.optimize import brentq, fsolve

R_GAS = 62363.6        # cm³·mmHg/(mol·K), filmdry's evaporation law
R_KCAL = 0.001987      # kcal/(mol·K), freevol's formula
KELVIN_D = 273.0       # freevol's T [K] = T [°C] + 273
KELVIN_GAS = 273.15    # the evaporation law's t_air + 273.15

# The worked example's film, oven and toluene: the keys and values of
# packaging/examples/worked-example.filmdry (solvent 1 = toluene).
WORKED = dict(
    m1=92.13, rho_s=0.85,
    antoine_a=6.95464, antoine_b=1344.8, antoine_c=219.482,
    latent_heat=360.0,
    v1_star=0.917, k11_gamma=0.00145, k21_minus_tg1=-86.32,
    m2j=163.6, rho_p=1.0, v2_star=0.85, k12_gamma=0.000582,
    k22_minus_tg2=-327.0, chi=0.354, d0=0.000482, e=0.0,
    thickness=50.0, omega1=0.5, cp_film=1.7,
    substrate_thickness=100.0, rho_substrate=1.39, cp_substrate=1.17,
    t_film=25.0,
    t_air=80.0, p1_air=0.0, h_top=30.0, h_bottom=30.0, k_gas=1.3,
    isothermal=False, t_end=600.0, target_omega1=0.1,
    p_ambient=760.0,
    # solvent 2 absent
    solvent2_omega=0.0, chi_solvents=0.0,
)

# Solvent 2 = the worked example's toluene, every value the same: the split
# film of the identical-solvents check.
TOLUENE_AS_2 = dict(
    solvent2_m=92.13, solvent2_rho=0.85,
    solvent2_antoine_a=6.95464, solvent2_antoine_b=1344.8, solvent2_antoine_c=219.482,
    solvent2_latent_heat=360.0, solvent2_v_star=0.917, solvent2_k_gamma=0.00145,
    solvent2_k_minus_tg=-86.32, solvent2_d0=0.000482, solvent2_e=0.0,
    solvent2_m2j=163.6, solvent2_chi=0.354,
)

# Chloroform as solvent 2 for the hidden test cases.
# Free volume, from /work/shared/data/vrentas_duda.csv (Zielinski & Duda,
# AIChE J. 38 (1992) 405, Table 2, as read in erbiber/Identifiability at
# 11c59188 scripts/diffusivity.py: "read in a repo that cites it"):
#   V1* = 0.510 cm³/g, K11/γ = 6.52e-4 cm³/(g·K), K21 − Tg1 = −37.9 K,
#   D0 = 5.49e-8 m²/s = 5.49e-4 cm²/s, M1 = 119.39 g/mol.
# E: not given there; 0 as the predictive method takes it.
# Jumping unit: polystyrene's M2j = 163.6 g/mol (same file, Table 3).
# χ with polystyrene: 0.13, T = 40 °C, φ2 = 1, Orwoll & Arnold, ch. 14 of
# Mark (ed.), Physical Properties of Polymers Handbook, 2nd ed. (2007),
# Table 14.1 (/work/shared/data/flory_huggins_chi.csv, "read in the paper
# itself").
# NOT IN THE SHARED DATA — stand-ins for the hidden test cases only, not for
# the README: the density, the Antoine constants and the latent heat are the
# project's data/properties.toml chloroform row (density 1.4788 g/cm³ at
# 25 °C, CRC Handbook, "crc_organic"; Antoine 6.83798, 1106.904, 218.552,
# Poling, Prausnitz & O'Connell 2001, "poling_2001"; ΔHv 245 J/g at the
# normal boiling point, CRC Handbook, "crc_vaporization").
CHLOROFORM_AS_2 = dict(
    solvent2_m=119.39,            # vrentas_duda.csv (Zielinski & Duda 1992)
    solvent2_rho=1.4788,          # stand-in: data/properties.toml, crc_organic
    solvent2_antoine_a=6.83798,   # stand-in: data/properties.toml, poling_2001
    solvent2_antoine_b=1106.904,  # stand-in: data/properties.toml, poling_2001
    solvent2_antoine_c=218.552,   # stand-in: data/properties.toml, poling_2001
    solvent2_latent_heat=245.0,   # stand-in: data/properties.toml, crc_vaporization
    solvent2_v_star=0.510,        # vrentas_duda.csv (Zielinski & Duda 1992, Table 2)
    solvent2_k_gamma=6.52e-4,     # vrentas_duda.csv (Zielinski & Duda 1992, Table 2)
    solvent2_k_minus_tg=-37.9,    # vrentas_duda.csv (Zielinski & Duda 1992, Table 2)
    solvent2_d0=5.49e-4,          # vrentas_duda.csv, 5.49e-8 m²/s in cm²/s
    solvent2_e=0.0,               # not in the data: E = 0, the predictive method's
    solvent2_m2j=163.6,           # vrentas_duda.csv, PS M2j (Zielinski & Duda 1992, Table 3)
    solvent2_chi=0.13,            # flory_huggins_chi.csv, PS/chloroform 40 °C, φ2 = 1
)

AIR_KEYS = ("t_air", "h_top", "h_bottom", "k_gas", "p1_air", "solvent2_k_gas", "solvent2_p_air")


def params(*updates):
    p = dict(WORKED)
    for u in updates:
        p.update(u)
    p.setdefault("solvent2_k_gas", None)
    p.setdefault("solvent2_p_air", 0.0)
    return p


# ----------------------------------------------------------------------------
# thermodynamics
# ----------------------------------------------------------------------------

def lna_parts(pa, pb, p3, r, chi_ab, chi_a3, chi_b3):
    """Solvent a's ln a_a = ln φa + g, with b the other solvent and
    r = V_a/V_b, chi_ab on a's molar volume: g and dg/dφa, dg/dφb, dg/dφ3
    (the three fractions taken as independent)."""
    s = chi_ab * pb + chi_a3 * p3
    g = 1.0 - pa - r * pb + s * (pb + p3) - chi_b3 * r * pb * p3
    ga = -1.0 + 0.0 * pa
    gb = -r + chi_ab * (pb + p3) + s - chi_b3 * r * p3
    g3 = chi_a3 * (pb + p3) + s - chi_b3 * r * pb
    return g, ga, gb, g3


class Thermo:
    """Tompa's consistent activities of solvents 1, 2 in a polymer 3."""

    def __init__(self, V1, V2, chi12, chi13, chi23):
        self.r = V1 / V2
        self.chi12, self.chi13, self.chi23 = chi12, chi13, chi23
        self.chi21 = chi12 / self.r

    def g(self, p1, p2, p3):
        r = self.r
        g1 = lna_parts(p1, p2, p3, r, self.chi12, self.chi13, self.chi23)
        g2 = lna_parts(p2, p1, p3, 1.0 / r, self.chi21, self.chi23, self.chi13)
        return g1, g2

    def activities(self, p1, p2, p3):
        (g1, *_), (g2, *_) = self.g(p1, p2, p3)
        with np.errstate(divide="ignore"):
            return p1 * np.exp(g1), p2 * np.exp(g2)

    def lna(self, p1, p2, p3):
        (g1, *_), (g2, *_) = self.g(p1, p2, p3)
        return np.log(p1) + g1, np.log(p2) + g2

    def u_dlna_du(self, u1, u2):
        """M[i][l] = u_i·∂ln a_i/∂u_l at the nodes, with the ln φi term
        done analytically (u_i·φ3/φ_i = 1), so it holds at u_i = 0."""
        p3 = 1.0 / (1.0 + u1 + u2)
        p1, p2 = u1 * p3, u2 * p3
        phis = (p1, p2, p3)
        (g1, g1a, g1b, g13), (g2, g2a, g2b, g23) = self.g(p1, p2, p3)
        # ∂φm/∂ul = φ3 (δml − φm), m = 1, 2, 3 (δ3l = 0)
        def dphi(m, l):
            d = 1.0 if m == l else 0.0
            return p3 * (d - phis[m])
        M = [[None, None], [None, None]]
        grads = ((g1a, g1b, g13), (g2b, g2a, g23))   # by φ1, φ2, φ3
        us = (u1, u2)
        for i in range(2):
            gi = grads[i]
            for l in range(2):
                sm = gi[0] * dphi(0, l) + gi[1] * dphi(1, l) + gi[2] * dphi(2, l)
                M[i][l] = ((1.0 if i == l else 0.0) - phis[i]) + us[i] * sm
        return M

    def hessian(self, p1, p2):
        """The free energy of mixing per volume (× V1/RT) in (φ1, φ2),
        polymer of infinite molar volume: its Hessian's diagonal and
        determinant."""
        r = self.r
        with np.errstate(divide="ignore"):
            h11 = 1.0 / p1 - 2.0 * self.chi13
            h22 = r / p2 - 2.0 * r * self.chi23
        h12 = self.chi12 - self.chi13 - r * self.chi23
        return h11, h22, h11 * h22 - h12 ** 2


# ----------------------------------------------------------------------------
# the film
# ----------------------------------------------------------------------------

GAUSS8 = np.polynomial.legendre.leggauss(8)


# The mesh's widest spacing over its narrowest: 300 is filmdry's grading;
# --ratio sets another (a skin of the slow solvent, which the fast one
# crosses, needs far finer spacings at the surface).
MESH_RATIO = 300.0


class Film:
    def __init__(self, p, nodes=321, ratio=None, face="arith"):
        ratio = MESH_RATIO if ratio is None else ratio
        self.p = p
        self.n = nodes
        self.face = face
        if face == "arith":
            self.qs = np.array([0.0, 1.0])
            self.qw = np.array([0.5, 0.5])
        else:
            x, w = GAUSS8
            self.qs = 0.5 * (x + 1.0)
            self.qw = 0.5 * w
        r1, r2, r3 = p["rho_s"], p.get("solvent2_rho", p["rho_s"]), p["rho_p"]
        self.rho = (r1, r2, r3)
        w1, w2 = p["omega1"], p["solvent2_omega"]
        v1, v2, v3 = w1 / r1, w2 / r2, (1.0 - w1 - w2) / r3
        self.u0 = (v1 / v3, v2 / v3)
        self.phi3_0 = v3 / (v1 + v2 + v3)
        self.L0 = p["thickness"] * 1e-4
        self.xiL = self.L0 * self.phi3_0
        m = nodes - 1
        q = ratio ** (-1.0 / (m - 1))
        h = q ** np.arange(m)
        self.h = h * self.xiL / h.sum()
        self.xi = np.concatenate(([0.0], np.cumsum(self.h)))
        self.xi[-1] = self.xiL
        V = np.zeros(nodes)
        V[:-1] += self.h / 2
        V[1:] += self.h / 2
        self.V = V
        self.m3 = r3 * self.xiL
        self.solvent0 = (r1 * self.u0[0] * self.xiL, r2 * self.u0[1] * self.xiL)
        self.c_sub = p["rho_substrate"] * p["cp_substrate"] * p["substrate_thickness"] * 1e-4
        M1 = p["m1"]
        M2 = p.get("solvent2_m", M1)
        self.M = (M1, M2)
        self.thermo = Thermo(M1 / r1, M2 / r2, p["chi_solvents"], p["chi"],
                             p.get("solvent2_chi", p["chi"]))
        V3s = p["v2_star"]
        self.xi13 = M1 * p["v1_star"] / (p["m2j"] * V3s)
        self.xi23 = M2 * p.get("solvent2_v_star", p["v1_star"]) / (
            p.get("solvent2_m2j", p["m2j"]) * V3s)

    # --- properties -------------------------------------------------------
    def psat(self, T):
        p = self.p
        p1 = 10.0 ** (p["antoine_a"] - p["antoine_b"] / (p["antoine_c"] + T))
        p2 = 10.0 ** (p.get("solvent2_antoine_a", p["antoine_a"])
                      - p.get("solvent2_antoine_b", p["antoine_b"])
                      / (p.get("solvent2_antoine_c", p["antoine_c"]) + T))
        return p1, p2

    def dpsat(self, T):
        p = self.p
        p1, p2 = self.psat(T)
        b1, c1 = p["antoine_b"], p["antoine_c"]
        b2 = p.get("solvent2_antoine_b", b1)
        c2 = p.get("solvent2_antoine_c", c1)
        return (p1 * math.log(10.0) * b1 / (c1 + T) ** 2, p2 * math.log(10.0) * b2 / (c2 + T) ** 2)

    def omegas(self, u1, u2):
        r1, r2, r3 = self.rho
        den = r1 * u1 + r2 * u2 + r3
        return r1 * u1 / den, r2 * u2 / den

    def D(self, u1, u2, T):
        """Vrentas & Duda's self-diffusion coefficients D1, D2 [cm²/s]."""
        p = self.p
        w1, w2 = self.omegas(u1, u2)
        w3 = 1.0 - w1 - w2
        TK = T + KELVIN_D
        V1s = p["v1_star"]
        V2s = p.get("solvent2_v_star", V1s)
        V3s = p["v2_star"]
        fv = (w1 * p["k11_gamma"] * (p["k21_minus_tg1"] + TK)
              + w2 * p.get("solvent2_k_gamma", p["k11_gamma"]) * (
                  p.get("solvent2_k_minus_tg", p["k21_minus_tg1"]) + TK)
              + w3 * p["k12_gamma"] * (p["k22_minus_tg2"] + TK))
        x13, x23 = self.xi13, self.xi23
        need1 = w1 * V1s + w2 * V2s * x13 / x23 + w3 * V3s * x13
        need2 = w1 * V1s * x23 / x13 + w2 * V2s + w3 * V3s * x23
        pos = fv > 0.0
        fvs = np.where(pos, fv, 1.0)
        with np.errstate(over="ignore", under="ignore"):
            D1 = np.where(pos, p["d0"] * math.exp(-p["e"] / (R_KCAL * TK)) * np.exp(-need1 / fvs), 0.0)
            D2 = np.where(pos, p.get("solvent2_d0", p["d0"])
                          * math.exp(-p.get("solvent2_e", p["e"]) / (R_KCAL * TK))
                          * np.exp(-need2 / fvs), 0.0)
        return D1, D2

    def K(self, u1, u2, T):
        """K_il at the states (u1, u2, T): a 2×2 list of arrays."""
        D1, D2 = self.D(u1, u2, T)
        M = self.thermo.u_dlna_du(u1, u2)
        p3 = 1.0 / (1.0 + u1 + u2)
        f = p3 * p3
        return [[f * D1 * M[0][0], f * D1 * M[0][1]], [f * D2 * M[1][0], f * D2 * M[1][1]]]

    def dK(self, u1, u2, T):
        """K and its derivatives by u1, u2 and T (central differences)."""
        K0 = self.K(u1, u2, T)
        out = [K0]
        for which in (0, 1):
            uu = (u1, u2)[which]
            du = 1e-6 * np.maximum(uu, 1e-8)
            up = uu + du
            um = np.maximum(uu - du, 0.0)
            if which == 0:
                Kp, Km = self.K(up, u2, T), self.K(um, u2, T)
            else:
                Kp, Km = self.K(u1, up, T), self.K(u1, um, T)
            out.append([[(Kp[i][l] - Km[i][l]) / (up - um) for l in range(2)] for i in range(2)])
        dT = 1e-4
        Kp, Km = self.K(u1, u2, T + dT), self.K(u1, u2, T - dT)
        out.append([[(Kp[i][l] - Km[i][l]) / (2 * dT) for l in range(2)] for i in range(2)])
        return out

    def fluxes(self, u1s, u2s, T, air):
        """n1, n2 [g/(cm²·s)] at the surface state (u1s, u2s), and the
        gas-side constants cg_i."""
        p3 = 1.0 / (1.0 + u1s + u2s)
        a1, a2 = self.thermo.activities(u1s * p3, u2s * p3, p3)
        ps1, ps2 = self.psat(T)
        k1 = air["k_gas"]
        k2 = air["solvent2_k_gas"] if air.get("solvent2_k_gas") is not None else k1
        RT = R_GAS * (air["t_air"] + KELVIN_GAS)
        cg1, cg2 = k1 * self.M[0] / RT, k2 * self.M[1] / RT
        return (cg1 * (a1 * ps1 - air["p1_air"]), cg2 * (a2 * ps2 - air["solvent2_p_air"]),
                (cg1, cg2), (a1, a2), (ps1, ps2))

    # --- the system --------------------------------------------------------
    def split(self, y):
        n = self.n
        return y[:n], y[n:2 * n], y[2 * n]

    def face_K(self, u1, u2, T, deriv=False):
        """Face K_il (n-1), and with deriv their derivatives by the left
        and right nodes' u_m and by T."""
        qs, qw = self.qs, self.qw
        nq = len(qs)
        U1 = (u1[:-1, None] * (1.0 - qs) + u1[1:, None] * qs).ravel()
        U2 = (u2[:-1, None] * (1.0 - qs) + u2[1:, None] * qs).ravel()
        shape = (len(u1) - 1, nq)
        if not deriv:
            K = self.K(U1, U2, T)
            return [[(K[i][l].reshape(shape) * qw).sum(1) for l in range(2)] for i in range(2)]
        K, Ku1, Ku2, KT = self.dK(U1, U2, T)
        Kf = [[(K[i][l].reshape(shape) * qw).sum(1) for l in range(2)] for i in range(2)]
        left = [[[(Kd[i][l].reshape(shape) * qw * (1.0 - qs)).sum(1) for l in range(2)] for i in range(2)]
                for Kd in (Ku1, Ku2)]
        right = [[[(Kd[i][l].reshape(shape) * qw * qs).sum(1) for l in range(2)] for i in range(2)]
                 for Kd in (Ku1, Ku2)]
        KfT = [[(KT[i][l].reshape(shape) * qw).sum(1) for l in range(2)] for i in range(2)]
        return Kf, left, right, KfT

    def rhs(self, t, y, air):
        n = self.n
        u1, u2, T = self.split(y)
        Kf = self.face_K(u1, u2, T)
        g = ((u1[1:] - u1[:-1]) / self.h, (u2[1:] - u2[:-1]) / self.h)
        n1, n2, *_ = self.fluxes(u1[-1], u2[-1], T, air)
        dy = np.zeros(2 * n + 3)
        for i, ni in ((0, n1), (1, n2)):
            F = Kf[i][0] * g[0] + Kf[i][1] * g[1]     # −N_i at the faces
            d = np.zeros(n)
            d[:-1] += F
            d[1:] -= F
            d[-1] -= ni / self.rho[i]
            dy[i * n:(i + 1) * n] = d / self.V
        if not self.p["isothermal"]:
            q = (air["h_top"] + air["h_bottom"]) * 1e-4 * (air["t_air"] - T)
            dy[2 * n] = (q - self.latent(0) * n1 - self.latent(1) * n2) / self.heat_capacity(u1, u2)
        dy[2 * n + 1] = n1
        dy[2 * n + 2] = n2
        return dy

    def latent(self, i):
        p = self.p
        return p["latent_heat"] if i == 0 else p.get("solvent2_latent_heat", p["latent_heat"])

    def heat_capacity(self, u1, u2):
        p = self.p
        cp = p["cp_film"]
        return (self.rho[2] * cp * self.xiL + cp * (self.rho[0] * (self.V @ u1) + self.rho[1] * (self.V @ u2))
                + self.c_sub)

    def jac(self, t, y, air):
        n = self.n
        p = self.p
        u1, u2, T = self.split(y)
        Kf, left, right, KfT = self.face_K(u1, u2, T, deriv=True)
        g = ((u1[1:] - u1[:-1]) / self.h, (u2[1:] - u2[:-1]) / self.h)
        h = self.h
        rows, cols, vals = [], [], []

        def add(r, c, v):
            rows.append(r)
            cols.append(c)
            vals.append(v)

        j = np.arange(n - 1)
        for i in range(2):
            # F_i at face j = Σ_l Kf_il g_l; f_i,j += F/V_j ; f_i,j+1 −= F/V_{j+1}
            dT = KfT[i][0] * g[0] + KfT[i][1] * g[1]
            for m in range(2):
                dL = left[m][i][0] * g[0] + left[m][i][1] * g[1] - Kf[i][m] / h
                dR = right[m][i][0] * g[0] + right[m][i][1] * g[1] + Kf[i][m] / h
                ri, cm = i * n, m * n
                add(ri + j, cm + j, dL / self.V[:-1])
                add(ri + j, cm + j + 1, dR / self.V[:-1])
                add(ri + j + 1, cm + j, -dL / self.V[1:])
                add(ri + j + 1, cm + j + 1, -dR / self.V[1:])
            add(i * n + j, np.full(n - 1, 2 * n), dT / self.V[:-1])
            add(i * n + j + 1, np.full(n - 1, 2 * n), -dT / self.V[1:])
        # surface fluxes
        us1, us2 = u1[-1], u2[-1]
        n1, n2, cg, a, ps = self.fluxes(us1, us2, T, air)
        M = self.thermo.u_dlna_du(np.array([us1]), np.array([us2]))
        dps = self.dpsat(T)
        us = (us1, us2)
        dn = [[0.0, 0.0, 0.0], [0.0, 0.0, 0.0]]   # dn_i/du1s, du2s, dT
        for i in range(2):
            for l in range(2):
                # ∂a_i/∂u_l = a_i ∂ln a_i/∂u_l = (a_i/u_i)·M_il
                if us[i] > 0:
                    da = a[i] / us[i] * M[i][l][0]
                else:
                    # a_i = φ_i·e^g: only u_i's own direction survives
                    p3 = 1.0 / (1.0 + us1 + us2)
                    (g1, *_), (g2, *_) = self.thermo.g(us1 * p3, us2 * p3, p3)
                    da = (p3 * math.exp((g1, g2)[i])) if l == i else 0.0
                dn[i][l] = cg[i] * ps[i] * da
            dn[i][2] = cg[i] * a[i] * dps[i]
        for i in range(2):
            r = i * n + n - 1
            for l in range(2):
                add(np.array([r]), np.array([l * n + n - 1]), np.array([-dn[i][l] / self.rho[i] / self.V[-1]]))
            add(np.array([r]), np.array([2 * n]), np.array([-dn[i][2] / self.rho[i] / self.V[-1]]))
        if not p["isothermal"]:
            C = self.heat_capacity(u1, u2)
            q = (air["h_top"] + air["h_bottom"]) * 1e-4 * (air["t_air"] - T)
            H1, H2 = self.latent(0), self.latent(1)
            fT = (q - H1 * n1 - H2 * n2) / C
            cp = p["cp_film"]
            for l in range(2):
                row = -fT / C * self.rho[l] * cp * self.V
                row[-1] += -(H1 * dn[0][l] + H2 * dn[1][l]) / C
                add(np.full(n, 2 * n), l * n + np.arange(n), row)
            add(np.array([2 * n]), np.array([2 * n]),
                np.array([(-(air["h_top"] + air["h_bottom"]) * 1e-4 - H1 * dn[0][2] - H2 * dn[1][2]) / C]))
        for i in range(2):
            add(np.full(3, 2 * n + 1 + i), np.array([n - 1, 2 * n - 1, 2 * n]), np.array(dn[i]))
        N = 2 * n + 3
        return sp.csc_matrix((np.concatenate(vals), (np.concatenate(rows), np.concatenate(cols))),
                             shape=(N, N))

    def y0(self):
        n = self.n
        y = np.zeros(2 * n + 3)
        y[:n] = self.u0[0]
        y[n:2 * n] = self.u0[1]
        y[2 * n] = self.p["t_film"]
        return y

    # --- what a state shows --------------------------------------------------
    def masses(self, y):
        u1, u2, _ = self.split(y)
        return self.rho[0] * (self.V @ u1), self.rho[1] * (self.V @ u2)

    def blister(self, y):
        u1, u2, T = self.split(y)
        p3 = 1.0 / (1.0 + u1 + u2)
        a1, a2 = self.thermo.activities(u1 * p3, u2 * p3, p3)
        ps1, ps2 = self.psat(T)
        return float(np.max(a1 * ps1 + a2 * ps2) / self.p["p_ambient"])

    def split_margin(self, y):
        """min over the nodes of the Hessian's determinant (and its 11
        entry): ≤ 0 means a phase split. Vanished solvents are skipped."""
        u1, u2, _ = self.split(y)
        p3 = 1.0 / (1.0 + u1 + u2)
        ok = (u1 > 0) & (u2 > 0)
        if not ok.any():
            return float("inf")
        h11, h22, det = self.thermo.hessian(u1[ok] * p3[ok], u2[ok] * p3[ok])
        return float(min(det.min(), h11.min()))

    def state(self, y, air):
        n = self.n
        u1, u2, T = self.split(y)
        m1, m2 = self.masses(y)
        mt = m1 + m2 + self.m3
        n1, n2, *_ = self.fluxes(u1[-1], u2[-1], T, air)
        L = self.xiL + self.V @ u1 + self.V @ u2
        pb1, pb2 = (self.V @ u1) / L, (self.V @ u2) / L
        # n* at the film's mean composition, with the surface's T
        nb = self.fluxes(pb1 / (1 - pb1 - pb2), pb2 / (1 - pb1 - pb2), T, air)
        ns = nb[0] + nb[1]
        ws1, ws2 = self.omegas(u1[-1], u2[-1])
        wb1, wb2 = self.omegas(u1[0], u2[0])
        with np.errstate(invalid="ignore", divide="ignore"):
            share = np.where(u1 + u2 > 0, u1 / (u1 + u2), np.nan)
        return dict(
            omega1_mean=m1 / mt, omega2_mean=m2 / mt, omega_mean=(m1 + m2) / mt,
            omega1_surface=float(ws1), omega2_surface=float(ws2),
            omega1_substrate=float(wb1), omega2_substrate=float(wb2),
            flux1=float(n1), flux2=float(n2), T=float(T), thickness_um=float(L * 1e4),
            ppm1=1e6 * m1 / mt, ppm2=1e6 * m2 / mt, mg_m2_1=m1 * 1e7, mg_m2_2=m2 * 1e7,
            residual_g_g=(m1 + m2) / self.m3,
            blister=self.blister(y),
            skin=1.0 - (n1 + n2) / ns if ns > 0 else float("nan"),
            balance1=(self.solvent0[0] - m1 - y[2 * n + 1]) / max(self.solvent0[0], 1e-300),
            balance2=(self.solvent0[1] - m2 - y[2 * n + 2]) / max(self.solvent0[1], 1e-300),
            share_dev=float(np.nanmax(np.abs(share - 0.5))) if np.any(u1 + u2 > 0) else float("nan"),
            split_margin=self.split_margin(y),
        )


def zone_air(p, zone):
    air = {k: p.get(k) for k in AIR_KEYS}
    air.update({k: zone[k] for k in AIR_KEYS if k in zone})
    return air


def simulate(p, zones, line_speed=None, nodes=641, rtol=1e-8, report=(), face="arith",
             track_share=False):
    """Run the film through the zones (dicts with the air keys and
    'duration' [s] or 'length' [m] with line_speed [m/min]). Returns rows
    (time -> state), the exit state, the dry and first blister times, the
    peak of B, the least split margin and the largest deviation of solvent
    1's share from 0.5 over every step (track_share)."""
    film = Film(p, nodes, face=face)
    n = film.n
    y = film.y0()
    atol = np.empty(2 * n + 3)
    atol[:2 * n] = 1e-13
    atol[2 * n] = 1e-7
    atol[2 * n + 1:] = 1e-14
    atol = atol * (rtol / 1e-8)
    t0 = 0.0
    rows = {}
    firsts = dict(dry=None, blister=None)
    peak_B = (film.blister(y), 0.0)
    least_split = film.split_margin(y)
    share_max = 0.0
    report = sorted(report)
    target = p["target_omega1"]
    air = None
    for k, zone in enumerate(zones):
        air = zone_air(p, zone)
        tau = zone["duration"] if "duration" in zone else 60.0 * zone["length"] / line_speed
        t1 = t0 + tau
        if p["isothermal"]:
            y[2 * n] = air["t_air"]

        def ev_dry(t, yy, air=None):
            m1, m2 = film.masses(yy)
            return (m1 + m2) / (m1 + m2 + film.m3) - target

        def ev_blister(t, yy, air=None):
            return film.blister(yy) - 1.0

        # each zone on its own clock from 0, so that its first steps at the
        # jump in the air can be far shorter than the spacing of doubles
        # near the zone's start time
        sol = solve_ivp(film.rhs, (0.0, tau), y, method="BDF", args=(air,), rtol=rtol, atol=atol,
                        jac=lambda t, yy, air: film.jac(t, yy, air), dense_output=True,
                        events=[ev_dry, ev_blister], first_step=1e-9)
        if sol.status < 0:
            raise RuntimeError(f"zone {k}: {sol.message}")
        for name, te in zip(("dry", "blister"), sol.t_events):
            if firsts[name] is None and len(te):
                firsts[name] = t0 + float(te[0])
        t_last = t0 + sol.t[-1]
        for tr in report:
            if t0 <= tr <= t_last and tr not in rows:
                yy = sol.y[:, -1] if tr == t_last else sol.sol(tr - t0)
                rows[tr] = film.state(yy, air)
        for i in range(len(sol.t)):
            yy = sol.y[:, i]
            b = film.blister(yy)
            if b > peak_B[0]:
                peak_B = (b, t0 + float(sol.t[i]))
            least_split = min(least_split, film.split_margin(yy))
            if track_share:
                u1, u2, _ = film.split(yy)
                s = u1 + u2
                share_max = max(share_max, float(np.max(np.abs(u1 / s - 0.5))))
        y = sol.y[:, -1].copy()
        t0 = t_last
    return dict(rows=rows, exit=film.state(y, air), t_exit=t0, firsts=firsts, peak_B=peak_B,
                least_split=least_split, share_max=share_max, film=film, y=y)


# ----------------------------------------------------------------------------
# checks and printing
# ----------------------------------------------------------------------------

def checks(fn, nodes, rtol):
    base = fn(nodes, rtol)
    fine = fn(2 * nodes - 1, rtol)
    tight = fn(nodes, rtol / 10)
    return base, fine, tight


def print_check(title, base, fine, tight):
    print(f"\n## {title}")
    print(f"{'figure':34s} {'base':>14s} {'2x nodes':>14s} {'rtol/10':>14s} {'rel diff':>9s}")
    for k in base:
        b, f, t = base[k], fine[k], tight[k]
        if any(x is None or isinstance(x, str) for x in (b, f, t)) or math.isnan(b):
            print(f"{k:34s} {str(b):>14s} {str(f):>14s} {str(t):>14s}")
            continue
        d = max(abs(f - b), abs(t - b)) / max(abs(b), 1e-300)
        print(f"{k:34s} {b:14.7g} {f:14.7g} {t:14.7g} {d:9.1e}")
    sys.stdout.flush()


ROW_KEYS = ("omega1_mean", "omega2_mean", "omega1_surface", "omega2_surface", "flux1", "flux2",
            "T", "ppm1", "ppm2", "blister", "skin", "thickness_um")


def rows_out(r, times, keys=ROW_KEYS):
    out = {}
    for t in times:
        s = r["rows"][t]
        for k in keys:
            out[f"{k} @{t:g}"] = s[k]
    return out


# --- identical solvents ----------------------------------------------------

def case_identical(nodes, rtol):
    """The worked example's toluene split in two equal halves, against the
    binary worked example run through this same code with solvent 2 absent
    and through coating_line.py's one-solvent film."""
    times = [10, 60, 600]
    half = params(TOLUENE_AS_2, dict(omega1=0.25, solvent2_omega=0.25, chi_solvents=0.0))
    two = simulate(half, [dict(duration=600.0)], nodes=nodes, rtol=rtol, report=times, track_share=True)
    sys.path.insert(0, __file__.rsplit("/", 1)[0])
    import coating_line as cl
    bp = dict(cl.WORKED_EXAMPLE)
    one = cl.simulate(bp, [dict(duration=600.0)], nodes=nodes, rtol=rtol, report=times, peak_samples=False)
    out = {"dry time (split)": two["firsts"]["dry"], "dry time (binary)": one["firsts"]["dry"]}
    for t in times:
        out[f"mean omega @{t} (split)"] = two["rows"][t]["omega_mean"]
        out[f"mean omega @{t} (binary)"] = one["rows"][t]["omega1_mean"]
    out["T @10 (split)"] = two["rows"][10]["T"]
    out["T @10 (binary)"] = one["rows"][10]["T"]
    out["dry time rel gap"] = abs(out["dry time (split)"] / out["dry time (binary)"] - 1)
    for t in times:
        out[f"omega @{t} rel gap"] = abs(out[f"mean omega @{t} (split)"] / out[f"mean omega @{t} (binary)"] - 1)
    out["T @10 gap K"] = abs(out["T @10 (split)"] - out["T @10 (binary)"])
    out["max |share1 - 0.5| (every step)"] = two["share_max"]
    out["omega1/omega2 @600"] = two["rows"][600]["omega1_mean"] / two["rows"][600]["omega2_mean"]
    out["balance1 @600"] = two["rows"][600]["balance1"]
    out["balance2 @600"] = two["rows"][600]["balance2"]
    return out


def case_vanishing(nodes, rtol):
    """Chloroform at ω2 = 1e-9 beside the worked example's toluene, against
    the binary worked example (coating_line.py's film, same mesh)."""
    times = [10, 60, 600]
    p = params(CHLOROFORM_AS_2, dict(solvent2_omega=1e-9, chi_solvents=-0.3))
    two = simulate(p, [dict(duration=600.0)], nodes=nodes, rtol=rtol, report=times)
    sys.path.insert(0, __file__.rsplit("/", 1)[0])
    import coating_line as cl
    one = cl.simulate(dict(cl.WORKED_EXAMPLE), [dict(duration=600.0)], nodes=nodes, rtol=rtol,
                      report=times, peak_samples=False)
    out = {"dry time (omega2 = 1e-9)": two["firsts"]["dry"], "dry time (binary)": one["firsts"]["dry"]}
    out["dry time rel gap"] = abs(two["firsts"]["dry"] / one["firsts"]["dry"] - 1)
    for t in times:
        out[f"omega1 @{t} rel gap"] = abs(two["rows"][t]["omega1_mean"] / one["rows"][t]["omega1_mean"] - 1)
        out[f"thickness @{t} rel gap"] = abs(two["rows"][t]["thickness_um"] / one["rows"][t]["thickness_um"] - 1)
    out["T @10 gap K"] = abs(two["rows"][10]["T"] - one["rows"][10]["T"])
    return out


def activity_reduction():
    """With r = 1, χ12 = 0, χ13 = χ23 = χ: a_i/φ_i equal, a1 + a2 = the
    binary a of φ1 + φ2, on a grid."""
    th = Thermo(1.0, 1.0, 0.0, 0.354, 0.354)
    worst_ratio, worst_sum = 0.0, 0.0
    for p1 in np.linspace(0.01, 0.6, 25):
        for p2 in np.linspace(0.01, 0.6, 25):
            if p1 + p2 >= 0.99:
                continue
            p3 = 1 - p1 - p2
            a1, a2 = th.activities(p1, p2, p3)
            phi = p1 + p2
            ab = phi * math.exp((1 - phi) + 0.354 * (1 - phi) ** 2)
            worst_ratio = max(worst_ratio, abs((a1 / p1) / (a2 / p2) - 1))
            worst_sum = max(worst_sum, abs((a1 + a2) / ab - 1))
    return worst_ratio, worst_sum


# --- two different solvents --------------------------------------------------

TIMES = [0.5, 1, 2, 5, 10, 30, 60, 300, 600]


def summary(r, times):
    out = {"dry time": r["firsts"]["dry"], "first blister": r["firsts"]["blister"],
           "peak B": r["peak_B"][0], "peak B time": r["peak_B"][1], "least split margin": r["least_split"]}
    out.update(rows_out(r, times))
    out["balance1 end"] = r["exit"]["balance1"]
    out["balance2 end"] = r["exit"]["balance2"]
    return out


# Isothermal at 60 °C: 30 µm wet, 0.25 toluene + 0.25 chloroform.
ISO = dict(omega1=0.25, solvent2_omega=0.25, thickness=30.0, isothermal=True, t_air=60.0, t_film=60.0,
           chi_solvents=-0.3)


def case_isothermal(nodes, rtol):
    p = params(CHLOROFORM_AS_2, ISO)
    r = simulate(p, [dict(duration=600.0)], nodes=nodes, rtol=rtol, report=TIMES)
    return summary(r, TIMES)


# The worked example's oven (80 °C, 30 + 30 W/(m²·K), k_gas 1.3), 50 µm wet,
# 0.3 toluene + 0.2 chloroform, χ12 = −0.3.
OVEN = dict(omega1=0.3, solvent2_omega=0.2, chi_solvents=-0.3)


def case_oven(nodes, rtol):
    p = params(CHLOROFORM_AS_2, OVEN)
    r = simulate(p, [dict(duration=600.0)], nodes=nodes, rtol=rtol, report=TIMES)
    return summary(r, TIMES)


# A line of three zones at 2 m/min: 1 m at 50 °C with chloroform in its air
# (5 mmHg) and a solvent-2 mass-transfer coefficient of its own, 2 m at
# 110 °C with h = 60 + 60, 1 m at 90 °C; 40 µm wet, 0.2 toluene + 0.3
# chloroform, χ12 = 0.2.
LINE = dict(omega1=0.2, solvent2_omega=0.3, thickness=40.0, chi_solvents=0.2)
LINE_SPEED = 2.0
LINE_ZONES = [dict(length=1.0, t_air=50.0, solvent2_p_air=5.0, solvent2_k_gas=1.0),
              dict(length=2.0, t_air=110.0, h_top=60.0, h_bottom=60.0),
              dict(length=1.0, t_air=90.0)]
LINE_TIMES = [5, 15, 30, 45, 60, 90, 120]


def case_line(nodes, rtol):
    p = params(CHLOROFORM_AS_2, LINE)
    r = simulate(p, LINE_ZONES, LINE_SPEED, nodes=nodes, rtol=rtol, report=LINE_TIMES)
    out = summary(r, LINE_TIMES)
    e = r["exit"]
    for k in ("omega1_mean", "omega2_mean", "ppm1", "ppm2", "T", "blister", "thickness_um"):
        out[f"exit {k}"] = e[k]
    return out


# The same line at 150 °C in its middle zone, wetter and thicker: it blisters.
BLISTER = dict(omega1=0.3, solvent2_omega=0.3, thickness=100.0, chi_solvents=0.2)
BLISTER_ZONES = [dict(length=0.5, t_air=50.0, solvent2_p_air=5.0),
                 dict(length=2.0, t_air=150.0, h_top=100.0, h_bottom=100.0, k_gas=4.0)]


def case_blister(nodes, rtol):
    p = params(CHLOROFORM_AS_2, BLISTER)
    r = simulate(p, BLISTER_ZONES, 2.0, nodes=nodes, rtol=rtol, report=[10, 15, 20, 30])
    out = {"first blister": r["firsts"]["blister"], "peak B": r["peak_B"][0], "peak B time": r["peak_B"][1]}
    out.update(rows_out(r, [10, 15, 20, 30], ("omega1_mean", "omega2_mean", "omega1_substrate",
                                               "omega2_substrate", "T", "blister")))
    return out


# --- equilibrium --------------------------------------------------------------

EQ = dict(omega1=0.2, solvent2_omega=0.2, thickness=10.0, isothermal=True, t_air=70.0, t_film=70.0,
          chi_solvents=-0.3, p1_air=60.0, solvent2_p_air=200.0)


def equilibrium_composition(p):
    """ω1, ω2 where a_i·p_i,sat = p_i,air for both, at t_air."""
    film = Film(p, 11)
    T = p["t_air"]
    ps1, ps2 = film.psat(T)
    th = film.thermo

    # in z = ln φ, from dilute: φ stays positive
    def eqs(z):
        p1, p2 = np.exp(z)
        l1, l2 = th.lna(p1, p2, 1 - p1 - p2)
        return [l1 - math.log(p["p1_air"] / ps1), l2 - math.log(p["solvent2_p_air"] / ps2)]

    z = fsolve(eqs, [math.log(0.05), math.log(0.05)], xtol=1e-14)
    p1, p2 = np.exp(z)
    res = eqs(z)
    u1, u2 = p1 / (1 - p1 - p2), p2 / (1 - p1 - p2)
    w1, w2 = film.omegas(u1, u2)
    return dict(phi1=p1, phi2=p2, omega1=float(w1), omega2=float(w2), residual=max(map(abs, res)),
                psat1=ps1, psat2=ps2)


def case_equilibrium(nodes, rtol):
    p = params(CHLOROFORM_AS_2, EQ)
    eq = equilibrium_composition(p)
    times = [60, 600, 3600, 36000]
    r = simulate(p, [dict(duration=36000.0)], nodes=nodes, rtol=rtol, report=times)
    out = {"eq omega1": eq["omega1"], "eq omega2": eq["omega2"], "eq phi1": eq["phi1"], "eq phi2": eq["phi2"],
           "eq |ln a_i - ln(p_air/p_sat)|": eq["residual"], "psat1 [mmHg]": eq["psat1"], "psat2 [mmHg]": eq["psat2"]}
    for t in times:
        s = r["rows"][t]
        for k in ("omega1_surface", "omega2_surface", "omega1_mean", "omega2_mean",
                  "omega1_substrate", "omega2_substrate", "flux1", "flux2"):
            out[f"{k} @{t}"] = s[k]
    s = r["rows"][36000]
    out["max |omega - eq| @36000"] = max(abs(s[a] - eq[b]) for a, b in (
        ("omega1_surface", "omega1"), ("omega2_surface", "omega2"), ("omega1_mean", "omega1"),
        ("omega2_mean", "omega2"), ("omega1_substrate", "omega1"), ("omega2_substrate", "omega2")))
    return out


# --- boilmix ----------------------------------------------------------------------

def bubble_temperature(form, P=760.0):
    """boilmix's worked example (packaging/examples/worked-example.boilmix)."""
    phi1, phi2 = 0.3732, 0.3647
    phi3 = 1 - phi1 - phi2
    chi13, chi23, chi12 = 0.354, 0.34, 1.0
    A1, B1, C1 = 6.95464, 1344.8, 219.482
    A2, B2, C2 = 6.99514, 1202.29, 226.25
    V1, V2 = 92.13 / 0.86, 72.11 / 0.88
    r = V1 / V2
    chi21 = chi12 / r if form == "consistent" else chi12
    la1 = math.log(phi1) + 1 - phi1 - r * phi2 + (chi12 * phi2 + chi13 * phi3) * (phi2 + phi3) \
        - chi23 * r * phi2 * phi3
    la2 = math.log(phi2) + 1 - phi2 - phi1 / r + (chi21 * phi1 + chi23 * phi3) * (phi1 + phi3) \
        - (chi13 / r) * phi1 * phi3
    a1, a2 = math.exp(la1), math.exp(la2)

    def total(T):
        return a1 * 10 ** (A1 - B1 / (C1 + T)) + a2 * 10 ** (A2 - B2 / (C2 + T)) - P

    T = brentq(total, 0.0, 200.0, xtol=1e-12)
    return T, a1 * 10 ** (A1 - B1 / (C1 + T)), a2 * 10 ** (A2 - B2 / (C2 + T)), a1, a2


def case_boilmix():
    print("\n## boilmix worked example, bubble temperature at 760 mmHg")
    for form in ("boilmix", "consistent"):
        T, p1, p2, a1, a2 = bubble_temperature(form)
        print(f"{form:10s} T = {T:.4f} °C  p1 = {p1:.2f}  p2 = {p2:.2f} mmHg  a1 = {a1:.5f}  a2 = {a2:.5f}")


# --- χ12 of chloroform–toluene from NRTL -------------------------------------------

# solvent_solvent_binary.csv (ChemSep databank via CalebBell/thermo at
# 2bb466e9, nrtl.json): τ_ij = b_ij/T, G_ij = exp(−α τ_ij),
# toluene(i)/chloroform(j) b = −293.6874241599958 K, chloroform(i)/toluene(j)
# b = 316.63649937544034 K, α = 0.2974 both ways.
B_TC = -293.6874241599958
B_CT = 316.63649937544034
ALPHA_NRTL = 0.2974


def nrtl_ge(x_t, T_K, swap=False):
    """NRTL gE/RT of toluene (t) + chloroform (c) at mole fraction x_t,
    thermo's form gE/RT = Σ_i x_i Σ_j x_j τ_ji G_ji / Σ_k x_k G_ki.
    swap exchanges the two b's (the other reading of the index order)."""
    btc, bct = (B_CT, B_TC) if swap else (B_TC, B_CT)
    x = (x_t, 1 - x_t)
    tau = [[0.0, btc / T_K], [bct / T_K, 0.0]]    # tau[i][j], 0 = toluene, 1 = chloroform
    G = [[math.exp(-ALPHA_NRTL * tau[i][j]) for j in range(2)] for i in range(2)]
    ge = 0.0
    for i in range(2):
        num = sum(x[j] * tau[j][i] * G[j][i] for j in range(2))
        den = sum(x[k] * G[k][i] for k in range(2))
        ge += x[i] * num / den
    return ge


def chi12_from_nrtl(t_c, V_t, V_c, swap=False):
    """χ12 (on toluene's molar volume, toluene = solvent 1) whose
    Flory–Huggins gE/RT = x1 ln(φ1/x1) + x2 ln(φ2/x2) + χ12 x1 φ2 equals
    NRTL's at φ1 = φ2 = 1/2."""
    x_t = (0.5 / V_t) / (0.5 / V_t + 0.5 / V_c)
    comb = x_t * math.log(0.5 / x_t) + (1 - x_t) * math.log(0.5 / (1 - x_t))
    ge = nrtl_ge(x_t, t_c + 273.15, swap)
    return (ge - comb) / (x_t * 0.5), ge, comb, x_t


def case_chi12():
    print("\n## chi12 of toluene(1)/chloroform(2) from NRTL")
    for label, rho_t, rho_c in (("worked-example toluene 0.85, CRC chloroform 1.4788", 0.85, 1.4788),):
        V_t, V_c = 92.13 / rho_t, 119.39 / rho_c
        for t in (25.0, 60.0, 80.0):
            for swap in (False, True):
                c, ge, comb, x = chi12_from_nrtl(t, V_t, V_c, swap)
                print(f"{label}: t = {t:g} °C swap={swap}: x_t = {x:.5f} gE/RT = {ge:.6f} "
                      f"comb = {comb:.6f} chi12 = {c:.5f}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("cases", nargs="*")
    ap.add_argument("--nodes", type=int, default=641)
    ap.add_argument("--rtol", type=float, default=1e-8)
    ap.add_argument("--scenario", default="80C", choices=sorted(MESH_SCENARIOS))
    ap.add_argument("--face", default="arith", choices=("arith", "integral"))
    ap.add_argument("--film", default="blend", choices=("blend", "binary"))
    ap.add_argument("--ratio", type=float, default=300.0)
    a = ap.parse_args()
    global MESH_RATIO
    MESH_RATIO = a.ratio
    cases = dict(identical=case_identical, vanishing=case_vanishing, isothermal=case_isothermal, oven=case_oven, line=case_line,
                 blister=case_blister, equilibrium=case_equilibrium)
    extra = dict(boilmix=case_boilmix, chi12=case_chi12)
    names = a.cases or (list(extra) + list(cases))
    for name in names:
        if name in extra:
            extra[name]()
        elif name == "reduction":
            print("activity reduction:", activity_reduction())
        elif name == "mesh":
            mesh_study(a.scenario, a.face, a.film)
        elif name == "readme":
            readme_case(a.nodes, a.rtol)
        else:
            print_check(name, *checks(cases[name], a.nodes, a.rtol))


# --- the README's two-solvent worked example ------------------------------------

# Toluene (1) and chloroform (2) in polystyrene (3). From /work/shared/data:
#   vrentas_duda.csv (Zielinski & Duda, AIChE J. 38 (1992) 405):
#     toluene V1* 0.917, K11/γ 1.45e-3, K21−Tg1 −86.32, D0 4.82e-4 cm²/s,
#     E 0 (as polykin passes it), M1 92.14 (erbiber row);
#     chloroform V2* 0.510, K/γ 6.52e-4, K−Tg −37.9, D0 5.49e-8 m²/s,
#     M 119.39; E not given: 0 as the predictive method takes it;
#     polystyrene V* 0.850, K/γ 5.82e-4, K−Tg −327.0, M2j 163.6 (both pairs).
#   χ toluene/PS 0.354 (vrentas_duda.csv, polykin test "Handbook of
#     Diffusion..., page 123"); χ chloroform/PS 0.13 (flory_huggins_chi.csv,
#     Orwoll & Arnold Table 14.1, 40 °C, φ2 = 1).
#   χ12 from the chloroform–toluene NRTL constants of
#     solvent_solvent_binary.csv at the oven's 80 °C (chi12_from_nrtl).
# NOT IN THE SHARED DATA (README_MISSING): both solvents' densities, Antoine
# constants and latent heats, polystyrene's density (its only row is marked
# LIKELY ERROR), the film's and substrate's heat capacities and the
# substrate's density. The figures below take them from the worked example
# (toluene: boilmix's Antoine set, 0.85 g/cm³, 360 J/g; polystyrene 1.0
# g/cm³; cp 1.7, substrate 1.39 g/cm³ and 1.17 J/(g·K)) and from
# data/properties.toml (chloroform, CHLOROFORM_AS_2's stand-ins).
README_MISSING = ("rho_s", "solvent2_rho", "rho_p", "antoine_a", "antoine_b", "antoine_c",
                  "solvent2_antoine_a", "solvent2_antoine_b", "solvent2_antoine_c",
                  "latent_heat", "solvent2_latent_heat", "cp_film", "rho_substrate", "cp_substrate")


def readme_params(t_oven=80.0, **film):
    base = params(CHLOROFORM_AS_2, dict(m1=92.14, omega1=0.25, solvent2_omega=0.25))
    V_t, V_c = base["m1"] / base["rho_s"], base["solvent2_m"] / base["solvent2_rho"]
    base["chi_solvents"] = chi12_from_nrtl(t_oven, V_t, V_c)[0]
    base.update(film)
    return base


README_TIMES = [0, 1, 2, 5, 10, 30, 60, 120, 240, 360, 480, 600]


def readme_case(nodes, rtol):
    p = readme_params()
    print(f"\n## README example: chi12 = {p['chi_solvents']:.6f}")

    def fn(nodes, rtol):
        r = simulate(p, [dict(duration=600.0)], nodes=nodes, rtol=rtol, report=README_TIMES)
        out = {"dry time (omega1+omega2 = 0.1)": r["firsts"]["dry"], "peak B": r["peak_B"][0],
               "peak B time": r["peak_B"][1], "least split margin": r["least_split"]}
        out.update(rows_out(r, README_TIMES, ROW_KEYS + ("residual_g_g",)))
        out["balance1 end"] = r["exit"]["balance1"]
        out["balance2 end"] = r["exit"]["balance2"]
        return out
    print_check("readme", *checks(fn, nodes, rtol))


# --- mesh study ---------------------------------------------------------------------

MESH_SCENARIOS = {
    "80C": [dict(duration=600.0, t_air=80.0)],
    "120C": [dict(duration=600.0, t_air=120.0)],
    "cool-first": [dict(duration=60.0, t_air=40.0), dict(duration=540.0, t_air=100.0)],
    "cold-first": [dict(duration=120.0, t_air=30.0), dict(duration=480.0, t_air=100.0)],
}


def mesh_study(scenario, face, film="blend", nodes_list=(80, 160, 320, 640, 1280), rtol=1e-8):
    """Residuals at t_end against the number of nodes: the README's blend,
    or (film = "binary") the worked example's one-solvent film."""
    p = readme_params() if film == "blend" else params(CHLOROFORM_AS_2)
    print(f"\n## mesh study {film} {scenario}, face {face}")
    print("nodes ppm1_end ppm2_end omega1_end omega2_end T_end dry_time")
    prev = None
    for n in nodes_list:
        r = simulate(p, MESH_SCENARIOS[scenario], nodes=n, rtol=rtol, face=face)
        e = r["exit"]
        line = f"{n} {e['ppm1']:.7g} {e['ppm2']:.7g} {e['omega1_mean']:.7g} {e['omega2_mean']:.7g} {e['T']:.6f} {r['firsts']['dry']}"
        if prev is not None:
            line += f"  change ppm1 {e['ppm1'] / prev['ppm1'] - 1:+.3%} ppm2 {e['ppm2'] / max(prev['ppm2'], 1e-300) - 1:+.3%}"
        print(line)
        sys.stdout.flush()
        prev = e


if __name__ == "__main__":
    main()
