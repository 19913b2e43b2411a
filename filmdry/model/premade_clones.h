#pragma once

#include <cstddef>
#include <vector>

#include <nvector/nvector_serial.h>
#include <sunmatrix/sunmatrix_sparse.h>

// The vectors and the matrix CVODE clones, made before it starts. SUNDIALS
// 6.4 does not survive a clone that fails (N_VClone and SUNMatClone write to
// the object they did not get), so a run makes them all first, where running
// out of memory is a std::bad_alloc, and CVODE's clones take them from here.

namespace filmdry {

class PremadeClones {
public:
    /// `count` serial vectors of `size`, and a copy of the shape of `matrix`.
    /// Throws std::bad_alloc.
    PremadeClones(std::size_t count, int size, SUNContext context);
    ~PremadeClones();
    PremadeClones(const PremadeClones&) = delete;
    PremadeClones& operator=(const PremadeClones&) = delete;

    /// A vector whose clones come from here while this lives, on the thread
    /// that made it. Throws std::bad_alloc.
    N_Vector Vector();

    /// Makes `matrix`'s first clone come from here: the linear solver's copy
    /// of the Jacobian. Throws std::bad_alloc.
    void CloneFromHere(SUNMatrix matrix);

private:
    static N_Vector CloneVector(N_Vector w);
    static void GiveVector(N_Vector v);
    static SUNMatrix CloneMatrix(SUNMatrix A);

    std::vector<N_Vector> all_;   ///< every vector made, freed at the end
    std::vector<N_Vector> free_;  ///< those not handed out
    SUNMatrix matrix_ = nullptr;  ///< the matrix's clone until CVODE takes it, and owns it
};

}  // namespace filmdry
