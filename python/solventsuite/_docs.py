"""The help of each function, laid out as its man page: what it computes and
from what, the parameters with their units (listed from the documents' keys),
the columns, the statuses and the errors."""

_COMMON_ROWS = """
Inputs are broadcast against each other as numpy broadcasts them (a scalar
and an array, a column and a row); every column of the result has their
shape. Keyword arguments are the program's document keys; a value is a
number or the text a field would hold. The defaults are the program's worked
example, as its window opens.

Status
------
A row that cannot be computed gets NaN in its result columns and, in
``status``, the window's message for it; the other rows are computed as
usual. No row makes the whole call fail. ``status`` is an array of str
objects (dtype object), "" where the row was computed: every row with the
same message holds the same str, so the column takes 8 bytes a row.

Errors
------
ValueError, with the command line's message: a keyword the program does not
have (``unknown key 'rho3' for phimix; did you mean 'rho1' or 'rho2'?``), or
a parameter that is not a number by the windows' rules (``rho1: 'nan' is
not a number``: NaN, infinities and values beyond the double range are refused). Inputs that
numpy cannot broadcast raise numpy's ValueError. MemoryError, before
anything is computed, when the memory of the result's arrays cannot be had
(the message names the rows and the bytes).

The loops release the GIL: calls from several Python threads run at once.
Ctrl+C (or another signal whose handler raises) stops a long call within a
fraction of a second, with KeyboardInterrupt.
"""

ROW_DOCS = {
    "phimix": {
        "inputs": ("c1", "c2"),
        "keys": {
            "c1": "mass concentration of solvent 1 in the solution, array-like",
            "c2": "mass concentration of solvent 2 in the solution, array-like",
            "rho1": "density of solvent 1",
            "rho2": "density of solvent 2",
            "rho_p": "density of the polymer",
        },
        "text": """Weight and volume fractions of a solution of two solvents in a polymer.

From the solvents' mass concentrations c1, c2 [g per cm3 of solution] and
the densities of the three components, with volumes that add up:

    Vi = ci/rhoi,  cp = (1 - (V1 + V2)) rho_p,
    wi = ci/(c1 + c2 + cp),  phii = Vi/((V1 + V2) + Vp),  Vp = cp/rho_p

The same model as the phimix window and ``solventsuite phimix``.

Parameters
----------
{parameters}

Returns
-------
Table with the columns c1_g_cm3, c2_g_cm3 (the inputs), cp_g_cm3 (polymer
concentration [g/cm3]), w1, w2, wp (weight fractions [-]), phi1, phi2, phip
(volume fractions [-]) and status.
"""
        + _COMMON_ROWS
        + """
Statuses: ``a concentration is negative`` (c1 or c2 below 0), ``c1/rho1 +
c2/rho2 is above 1: the solvents take more than the solution's volume`` (the
polymer's concentration would be negative), ``a fraction falls outside 0 to
1`` (any other fraction, from a negative density, say), and the
floating-point faults: ``division by zero`` (a solvent density of 0),
``invalid floating-point operation`` (a polymer density of 0),
``floating-point overflow``.

Example
-------
>>> t = solventsuite.phimix([0.2, 0.321], 0.321)
>>> t.phi1
array([0.23255814, 0.37325581])
>>> len(t), t.rows      # a dict of 10 columns, of 2 rows
(10, 2)
>>> solventsuite.phimix(0.2, 0.1, rho1="nan")
Traceback (most recent call last):
ValueError: rho1: 'nan' is not a number
""",
    },
    "boilmix": {
        "inputs": ("phi1", "phi2"),
        "names": {
            "solvent1": "solvent 1 by its name in the property data (solventsuite data lists them): its Antoine "
                        "constants, M and rho, before the other keywords",
            "solvent2": "solvent 2 likewise. A named solvent's chi13 or chi23, and chi12, which the data do not "
                        "give, must then be given as keywords: ValueError lists those missing",
        },
        "options": {
            "activity": ("boilmix", "how solvent 2's activity takes chi12: 'boilmix' (the window's form, chi12 for "
                                    "both solvents) or 'consistent' (chi21 = chi12 V2/V1, so that both activities "
                                    "come from one free energy: Tompa's form)"),
        },
        "keys": {
            "phi1": "volume fraction of solvent 1, array-like",
            "phi2": "volume fraction of solvent 2, array-like",
            "chi13": "interaction parameter solvent 1 - polymer",
            "chi23": "interaction parameter solvent 2 - polymer",
            "chi12": "interaction parameter solvent 1 - solvent 2",
            "antoine_a1": "Antoine A of solvent 1 (log10 P in mmHg)",
            "antoine_b1": "Antoine B of solvent 1",
            "antoine_c1": "Antoine C of solvent 1",
            "antoine_a2": "Antoine A of solvent 2 (log10 P in mmHg)",
            "antoine_b2": "Antoine B of solvent 2",
            "antoine_c2": "Antoine C of solvent 2",
            "m1": "molecular weight of solvent 1",
            "m2": "molecular weight of solvent 2",
            "rho1": "density of solvent 1",
            "rho2": "density of solvent 2",
            "solvent1_name": "solvent 1 as chosen by name (solvent1=), which a document records",
            "solvent2_name": "solvent 2 as chosen by name (solvent2=), which a document records",
        },
        "text": """Bubble temperature at 760 mmHg of two solvents in a polymer.

The activity of each solvent follows Flory-Huggins for a polymer of infinite
chain length, with molar volumes Vi = Mi/rhoi and phi3 = 1 - (phi1 + phi2):

    ln(a1/phi1) = 1 - phi1 - (V1/V2) phi2 + (chi12 phi2 + chi13 phi3)(phi2 + phi3)
                  - (V1/V2) chi23 phi2 phi3

and likewise for solvent 2 (with chi12 as it is, or chi12 V2/V1 with
activity='consistent'); the vapour pressures follow Antoine,
log10 P = A - B/(C + T) [mmHg, degrees C], and pi = ai Pi,sat. The search
steps from 80 degrees C by 10 degrees until p1 + p2 crosses 760 mmHg, then
closes in by false position to within 0.01 %. The same model as the boilmix
window and ``solventsuite boilmix``.

Parameters
----------
{parameters}

Returns
-------
Table with the columns phi1, phi2 (the inputs), phi3 (polymer volume
fraction [-], given even when the search finds nothing), T_C (bubble
temperature [degrees C]), p1_mmHg, p2_mmHg (partial pressures at it) and
status.
"""
        + _COMMON_ROWS
        + """
Statuses: ``a volume fraction is negative`` (phi1 or phi2 below 0),
``phi1 + phi2 is above 1: phi3 would be negative``, ``No bubble temperature
found: the total pressure does not reach 760 mmHg.`` (the walk left its bounds, -273 to 1000 degrees C, or the
Antoine equation's range), ``No bubble temperature found: the search did not
converge.`` (200 false-position steps), and the floating-point faults
(``division by zero``, ``floating-point overflow``,
``invalid floating-point operation``).

Example
-------
>>> t = solventsuite.boilmix(numpy.linspace(0.3, 0.4, 11), 0.3647)
>>> t.T_C[0]    # degrees C
72.545...
""",
    },
    "freevol": {
        "inputs": ("t", "omega1"),
        "names": {
            "pair": "a pair of the property data, \"SOLVENT/POLYMER\": every key it fills, before the other "
                    "keywords; a key the data have no value for must then be given as a keyword (ValueError "
                    "lists those missing)",
        },
        "keys": {
            "t": "temperature, array-like",
            "omega1": "weight fraction of the solvent, array-like",
            "m1": "molar mass of the solvent",
            "v1_star": "critical hole free volume of the solvent V1*",
            "k11_gamma": "free-volume parameter of the solvent K11/gamma",
            "k21_minus_tg1": "K21 - Tg1 of the solvent",
            "d0": "pre-exponential factor D0",
            "m2j": "molar mass of the polymer's jumping unit",
            "v2_star": "critical hole free volume of the polymer V2*",
            "k12_gamma": "free-volume parameter of the polymer K12/gamma",
            "k22_minus_tg2": "K22 - Tg2 of the polymer",
            "chi": "interaction parameter of solvent and polymer",
            "e": "activation energy E",
            "rho_s": "density of the solvent",
            "rho_p": "density of the polymer",
            "pair_name": "the pair as chosen by name (pair=), which a document records",
        },
        "text": """Diffusion coefficient of a solvent in a polymer from free-volume theory.

The Vrentas-Duda free-volume theory, with T in kelvin (T + 273) and
R = 0.001987 kcal/(mol K):

    D1 = D0 exp(-E/RT) exp{-(w1 V1* + w2 xi V2*) /
         (w1 (K11/gamma)(T + K21 - Tg1) + w2 (K12/gamma)(T + K22 - Tg2))}
    D  = D1 (1 - phi1)^2 (1 - 2 chi phi1)

with w1 = omega1, w2 = 1 - omega1, xi = M1 V1*/(M2j V2*) and the volume
fraction phi1 = (w1/rho_s)/(w1/rho_s + w2/rho_p). The same model as the
freevol window and ``solventsuite freevol``.

Parameters
----------
{parameters}

Returns
-------
Table with the columns T_C, omega1 (the inputs), D_cm2_s (mutual diffusion
coefficient D [cm2/s]), D1_cm2_s (the solvent's self-diffusion coefficient
D1 [cm2/s]) and status. A weight fraction of 0 or less gives NaN, with
``omega1 is 0 or below: there is no solvent``: the window leaves that row
empty.
"""
        + _COMMON_ROWS
        + """
Statuses: ``T is at or below -273 C: there is no absolute temperature``,
``omega1 is 0 or below: there is no solvent``, ``omega1 is above 1``,
``there is no free volume at this T and omega1`` (the hole free volume is 0
or below, where the theory does not hold: at 50 degrees C with the worked
example's parameters, omega1 up to about 0.0067), ``the solution is unstable
here: 1 - 2*chi*phi1 is 0 or below`` (chi above 0.5 and the spinodal
reached: D would be 0 or negative), and the floating-point faults
(``division by zero``, ``floating-point overflow``, ``invalid
floating-point operation``). A parameter set whose xi cannot be formed
(m2j = 0, say) gives every row its message.

Example
-------
>>> t = solventsuite.freevol([[40], [50], [60]], [0.1, 0.2, 0.3])
>>> t.D_cm2_s.shape   # temperatures down, fractions across
(3, 3)
>>> t.D_cm2_s[1]
array([1.09518352e-11, 3.18578025e-08, 3.03618257e-07])
>>> t = solventsuite.freevol(50, [0.0, 0.3])
>>> t.D_cm2_s, t.status
(array([           nan, 3.03618257e-07]), array(['omega1 is 0 or below: there is no solvent', ''], dtype=object))
""",
    },
}
