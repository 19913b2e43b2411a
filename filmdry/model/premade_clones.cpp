/*
 * Keeps a pool of serial vectors and one sparse matrix that SUNDIALS draws its clones from. The
 * constructor points each vector's clone and destroy operations at the pool, so cloning pops from
 * free_ and destroying pushes back. Those static callbacks find the pool through the thread's
 * `current`, so CVODE must be freed before the pool is.
 */
#include "premade_clones.h"

#include <new>

namespace filmdry {

namespace {

/// Where CVODE's clones come from on this thread: one run at a time.
thread_local PremadeClones* current = nullptr;

template <typename T>
T Made(T object)
{
    if (!object) throw std::bad_alloc();
    return object;
}

}  // namespace

PremadeClones::PremadeClones(std::size_t count, int size, SUNContext context)
{
    // Reserved before any vector exists, so that push_back cannot throw and lose one just made.
    all_.reserve(count);
    free_.reserve(count);
    try {
        for (std::size_t k = 0; k < count; ++k) {
            all_.push_back(Made(N_VNew_Serial(size, context)));
            all_.back()->ops->nvclone = CloneVector;
            all_.back()->ops->nvdestroy = GiveVector;
            free_.push_back(all_.back());
        }
    } catch (...) {
        // A constructor that throws gets no destructor call, so the vectors made so far are freed
        // here.
        for (N_Vector v : all_) N_VDestroy_Serial(v);
        throw;
    }
    current = this;
}

PremadeClones::~PremadeClones()
{
    current = nullptr;
    // Calls the serial destroy directly, as N_VDestroy would only run GiveVector.
    for (N_Vector v : all_) N_VDestroy_Serial(v);
    if (matrix_) SUNMatDestroy_Sparse(matrix_);
}

N_Vector PremadeClones::Vector()
{
    if (free_.empty()) throw std::bad_alloc();
    N_Vector v = free_.back();
    free_.pop_back();
    return v;
}

void PremadeClones::CloneFromHere(SUNMatrix matrix)
{
    matrix_ = Made(SUNSparseMatrix(SUNSparseMatrix_Rows(matrix), SUNSparseMatrix_Columns(matrix),
                                   SUNSparseMatrix_NNZ(matrix), SUNSparseMatrix_SparseType(matrix), matrix->sunctx));
    matrix->ops->clone = CloneMatrix;
}

N_Vector PremadeClones::CloneVector(N_Vector w)
{
    if (current && !current->free_.empty()) {
        N_Vector v = current->free_.back();
        current->free_.pop_back();
        return v;
    }
    // Past the premade ones (never at our sizes), a clone of its own.
    N_Vector v = N_VClone_Serial(w);
    if (v) {
        // The clone copied w's operations; left so, destroying it would put it in the pool.
        v->ops->nvclone = N_VClone_Serial;
        v->ops->nvdestroy = N_VDestroy_Serial;
    }
    return v;
}

void PremadeClones::GiveVector(N_Vector v)
{
    if (current) current->free_.push_back(v);
}

SUNMatrix PremadeClones::CloneMatrix(SUNMatrix A)
{
    if (!current || !current->matrix_) return SUNMatClone_Sparse(A);
    SUNMatrix B = current->matrix_;
    current->matrix_ = nullptr;
    return B;
}

}  // namespace filmdry
